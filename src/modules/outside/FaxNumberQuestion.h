#pragma once
// The FAX Number dialog's two questions: the fax number of a contact that
// has none among its phones (the dialog with the contact's name at its
// company), and the number of a fax sent from the word processor (the
// dialog with "&Select Contact...", where a contact may be picked). The
// default is the dialog; tests answer it here.
#include "util/Seam.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

class FaxNumberQuestion {
public:
    struct Answer {
        QString number;             // without surrounding blanks, never empty
        std::uint16_t dialFormat = 0;
        QString name;               // the contact picked, if one was
        QString company;
    };
    virtual ~FaxNumberQuestion() = default;
    // The number the user gave for the named contact; none on Cancel.
    virtual std::optional<Answer> Ask(QWidget* parent, const QString& nameAtCompany) = 0;
    // The number typed or picked with a contact; none on Cancel.
    virtual std::optional<Answer> AskWithPicking(QWidget* parent) = 0;
};

template <> FaxNumberQuestion& Seam<FaxNumberQuestion>::Default();
