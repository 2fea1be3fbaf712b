#pragma once
// The Document Manager's delete confirmation: the documents' rows alone or
// with their files. The files the rows name are listed, so that the user
// sees which files a Yes with the second choice deletes. Yes stores the
// choice in DeleteDataFileAlso; No stores nothing.
#include "framework/dialogs/Dialog.h"

#include <QStringList>

class FileMgtDeleteDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4683,
        kIdInfoOnly = 2968, kIdInfoAndFiles = 2969, kIdFiles = 2970, kIdYes = 6, kIdNo = 7,
    };

    explicit FileMgtDeleteDlg(const QStringList& files, QWidget* parent = nullptr);

    // After Yes: whether the files go too.
    bool DeletesFiles() const { return m_bDeleteFiles; }

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    QStringList m_files;
    bool m_bDeleteFiles = false;
};

// The files of the rows about to be deleted that the deletion may remove: the
// existing ones among those listed, and of those outside the user's home and
// the data directory only the ones the user agrees to a second time.
QStringList ChooseFilesToDelete(const QStringList& files);
// Whether the file lies under the user's home or the data directory (links
// of its directory followed, so that a link cannot lead out unseen).
bool IsInUserDirectories(const QString& path);
