/*
 * Lets a test drive the editor with nobody at the screen. A test sets its answers and settings
 * first, then calls OpenWindow, which builds a view over the fixture's document; what the editor
 * asks or logs from then on goes to the scripted objects here, which reply from their fields and
 * keep a record. The document and the settings outlive each window, so a test can open several in
 * a row. Files are written to and printed into a temporary directory that goes with the fixture.
 */
#pragma once
// A Word Processor view in a plain parent window, with the settings in
// memory, the message boxes recorded, the clock stopped on 19 December 2026
// and the file and print questions answered by the test.
#include "modules/wordproc/DocumentLog.h"
#include "modules/wordproc/EditorQuestions.h"
#include "modules/wordproc/EditorView.h"
#include "modules/wordproc/EditorWin.h"
#include "modules/wordproc/OutlinerDoc.h"
#include "support/FakeClock.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

// Stands in for the editor's dialogs: each question returns what the test put in a field, and an
// empty optional means the user cancelled.
class ScriptedQuestions final : public EditorQuestions {
public:
    ScriptedQuestions() : m_scope(*this) {}

    std::optional<QString> AskFile(FileUse use, QWidget*) override
    {
        // Recorded before the answer is looked up, so a cancelled question counts as asked too.
        asked.push_back(use);
        if (files.empty())
            return std::nullopt;
        const QString answer = files.front();
        files.pop_front();
        if (answer.isEmpty())
            return std::nullopt;
        return answer;
    }
    std::optional<PrintRange> AskPrintRange(QWidget*) override { return range; }
    std::optional<RichText::Summary> AskDocumentInfo(const RichText::Summary& summary, QWidget*) override
    {
        ++infoAsked;
        if (!info)
            return std::nullopt;
        return info;
    }
    std::optional<Search> AskSearch(bool bReplace, const Search& initial, QWidget*) override
    {
        searchAsked.push_back(bReplace);
        // Kept so that a test can check what the search dialog would have started with.
        lastInitial = initial;
        return search;
    }
    QString PrintToPdfPath() override { return pdfPath; }

    std::deque<QString> files;   // answers in order; an empty one or none left: Cancel
    std::vector<FileUse> asked;
    // Printing goes ahead with a default range unless a test clears this, whereas info and search
    // begin empty and so count as cancelled.
    std::optional<PrintRange> range = PrintRange{};
    std::optional<RichText::Summary> info;
    int infoAsked = 0;
    std::optional<Search> search;
    Search lastInitial;
    std::vector<bool> searchAsked;
    QString pdfPath;

private:
    // Puts this object in place of the real questions. As the last member it is set up after the
    // answers and removed before they are destroyed.
    SeamScope<EditorQuestions> m_scope;
};

class RecordingDocumentLog final : public DocumentLog {
public:
    RecordingDocumentLog() : m_scope(*this) {}
    // Appends an entry for each call, also for a path already present, so a test sees every report
    // in order.
    bool AddOrUpdate(const DocumentLogEntry& entry) override
    {
        entries.push_back(entry);
        return true;
    }
    std::optional<QString> DescriptionOf(const QString& path) override
    {
        // The search runs from the oldest entry, so the first description logged for a path is the
        // one returned.
        for (const DocumentLogEntry& entry : entries) {
            if (entry.path == path)
                return entry.description;
        }
        return std::nullopt;
    }
    std::vector<DocumentLogEntry> entries;

private:
    SeamScope<DocumentLog> m_scope;
};

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        questions.pdfPath = dir.filePath(QStringLiteral("out.pdf"));
    }

    // A new window, as the template makes one.
    void OpenWindow()
    {
        // The old view goes before its parent is replaced. A Qt parent deletes its children, so
        // the other order would leave this pointer to delete the view a second time.
        view.reset();
        parent = std::make_unique<QWidget>();
        parent->resize(800, 600);
        view = std::make_unique<EditorView>(doc, parent.get());
        ASSERT_TRUE(view->Create());
        view->resize(800, 600);
        parent->show();   // the first show carries out a pending request
        // Delivers the events still waiting, so that a test finds the window settled when this
        // returns.
        QCoreApplication::sendPostedEvents();
    }
    EditorWin& Editor() { return view->Editor(); }

    QString Path(const QString& name) const { return dir.filePath(name); }
    void WriteFile(const QString& name, const QByteArray& data)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const auto& box : boxes.boxes)
            texts << box.text;
        return texts;
    }
    // The text of the PDF printed, "" without pdftotext.
    QString PdfText(const QString& pdf)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (program.isEmpty())
            return {};
        QProcess process;
        // The last argument sends the text to standard output. The tool ends each page with a form
        // feed, which a test can use to split the pages.
        process.start(program, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    FakeProfile profile;
    RecordingMessageBoxes boxes;
    FakeClock clock{QDateTime(QDate(2026, 12, 19), QTime(10, 30))};
    ScriptedQuestions questions;
    RecordingDocumentLog log;
    QTemporaryDir dir;
    OutlinerDoc doc;
    std::unique_ptr<QWidget> parent;
    // Declared after the parent and the document so that it is destroyed before both of them.
    std::unique_ptr<EditorView> view;
};
