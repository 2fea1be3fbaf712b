#pragma once
// "Select %s": a folder of one kind chosen for a record picker, with its
// table file name (made when it had none). No folder: a message and Cancel;
// one folder: chosen at once.
#include "folders/OpenFolderDlg.h"

class SelectFolderDlg : public OpenFolderDlg {
    Q_OBJECT
public:
    static constexpr unsigned kSelectTemplateId = 10477;

    SelectFolderDlg(QWidget* parent, std::int16_t recordType, unsigned nounId, const QString& noun,
                    const QString& plural, const QString& section);

    bool Execute() override;
    QString GetFileName() const { return m_fileName; }

protected:
    bool CheckOK() override;

private:
    std::int16_t m_recordType;
    QString m_fileName;
};
