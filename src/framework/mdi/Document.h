#pragma once
// A document of a document template: what an MDI child shows. Record modules
// derive their documents from it; the base has a title, a modified flag and
// the can-close test that asks to save a modified document.
#include <QObject>
#include <QString>

class DocTemplate;
class QWidget;

class Document : public QObject {
public:
    Document() = default;
    ~Document() override;

    DocTemplate* GetDocTemplate() const { return m_template; }
    void SetDocTemplate(DocTemplate* tmpl) { m_template = tmpl; }
    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }

    // Called before the frame showing the document closes; false keeps it open.
    virtual bool CanCloseFrame(QWidget* frame) { return SaveModified(); }
    // Asks to save a modified document; false when the user cancelled.
    virtual bool SaveModified() { return true; }

private:
    DocTemplate* m_template = nullptr;
    QString m_title;
    bool m_modified = false;
};
