#pragma once
// A command template: the argument vector of an outside program as the user
// types it, with placeholders for what each start hands over. The text is
// split into arguments first (blanks separate, double quotes group, three
// double quotes give one), then each placeholder is replaced inside its own
// argument, so no value can add, split or join arguments, and nothing goes
// through a shell. An argument that is a placeholder alone and whose value is
// empty is left out (a word processor's template without a file opens a new
// document). "%%" is one percent sign; an unknown %word stays as typed.
#include <QHash>
#include <QString>
#include <QStringList>

// The placeholders a template may hold, without their '%'.
namespace TemplateKey {
inline const QString kFile = QStringLiteral("file");
inline const QString kNumber = QStringLiteral("number");
inline const QString kName = QStringLiteral("name");
inline const QString kCompany = QStringLiteral("company");
inline const QString kPin = QStringLiteral("pin");
inline const QString kService = QStringLiteral("service");
inline const QString kMessage = QStringLiteral("message");
inline const QString kPrinter = QStringLiteral("printer");
}

using TemplateValues = QHash<QString, QString>;

// The arguments of the template with the values put in.
QStringList ExpandCommandTemplate(const QString& commandTemplate, const TemplateValues& values);
