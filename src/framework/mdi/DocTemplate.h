#pragma once
// A document type: its resource id (menu resource id + 10000, tool-bar layout
// and bitmap), its document string ("window title\ndocument name\n..."), how
// to make a document, its frame and its view, and the menu that all its windows share,
// built by the first window (MDIChild) and kept for the next window after the
// last one closes; its pop-ups are children of the main frame, so a menu whose
// frame went is built again. It is taken apart with the template. The shared
// pop-ups inside it are never destroyed here.
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Document;
class MDIChild;
class QMenu;
class QWidget;

class DocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<Document>()>;
    using ViewFactory = std::function<QWidget*(Document*, QWidget* parent)>;
    // The frame class of the type's windows; none means a plain MDIChild.
    using FrameFactory = std::function<std::unique_ptr<MDIChild>()>;

    DocTemplate(unsigned resourceId, const QString& docString, DocumentFactory makeDocument, ViewFactory makeView,
                FrameFactory makeFrame = {});
    ~DocTemplate();
    DocTemplate(const DocTemplate&) = delete;
    DocTemplate& operator=(const DocTemplate&) = delete;

    unsigned GetResourceId() const { return m_resourceId; }
    // Part of the document string: 0 window title, 1 document name, ...
    QString GetDocString(int index) const;

    // The class library's open of a new, untitled document: a document and a
    // frame of the template's class with its view in the main frame; nullptr
    // when that failed.
    MDIChild* OpenNewDocument();
    // Adds the document; the first one after none puts a kept menu's commands
    // back in the state of a menu just built (a key runs its command until a
    // menu that shows it asks its window).
    void AddDocument(Document* doc);
    // Forgets the document; the shared menu stays for the next window.
    void RemoveDocument(Document* doc);
    int DocumentCount() const { return static_cast<int>(m_documents.size()); }
    const std::vector<Document*>& Documents() const { return m_documents; }

    // The menu of the type's windows (top-level pop-ups); empty until built.
    std::vector<QPointer<QMenu>>& SharedMenu() { return m_menu; }
    // A menu is built and all its pop-ups still live.
    bool HasSharedMenu() const;
    std::vector<QMenu*> SharedMenuList() const;
    void TearDownMenu();

    // The application's templates in the order they were added.
    static void AddTemplate(DocTemplate* tmpl);
    static void RemoveTemplate(DocTemplate* tmpl);
    static const std::vector<DocTemplate*>& Templates();
    static DocTemplate* FindByResourceId(unsigned resourceId);

private:
    unsigned m_resourceId;
    QString m_docString;
    DocumentFactory m_makeDocument;
    ViewFactory m_makeView;
    FrameFactory m_makeFrame;
    std::vector<Document*> m_documents;
    std::vector<QPointer<QMenu>> m_menu;
};

// The window title (document string 0) and the resource id of the template
// the application gives for the view type; empty and 0 when there is none.
QString GetViewTitle(int viewType);
unsigned GetViewResourceId(int viewType);
