#pragma once
// A temporary data directory (also the program's) with LAYOUT open, the
// Document Manager's template as the application makes it, and helpers that
// store documents and make files with awkward names.
#include "FoldersFixture.h"

#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksVol.h"
#include "framework/mdi/DocTemplate.h"
#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtVol.h"

#include <QDir>
#include <QFile>
#include <QString>

class DocumentsFixture : public FoldersFixture {
protected:
    void SetUp() override
    {
        FoldersFixture::SetUp();
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
    }
    void TearDown() override
    {
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        FoldersFixture::TearDown();
    }

    // A document row; its uid.
    static std::int32_t AddDocument(FileMgtVol& table, const QString& description, const QString& file)
    {
        FileMgtRec rec(table);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FID_FILEMGT_DESCRIPTION, description), kDbOk);
        EXPECT_EQ(rec.SetString(FID_FILEMGT_FILE_NAME, file), kDbOk);
        EXPECT_EQ(rec.Insert(false), 0);
        return rec.GetUid();
    }
    // The rows' File Names in table order, the blank row left out.
    static QStringList FileNames(FileMgtVol& table)
    {
        QStringList names;
        Record& rec = table.GetRecord();
        for (DbResult r = table.First(); r == kDbOk; r = table.Next())
            if (rec.Read() == kDbOk && !rec.GetString(FID_FILEMGT_FILE_NAME).isEmpty())
                names << rec.GetString(FID_FILEMGT_FILE_NAME);
        return names;
    }
    // A file under the test's directory with the text in it; its path.
    QString MakeFile(const QString& name, const QByteArray& text = QByteArray("text\n"))
    {
        const QString path = QDir(m_dir.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    DocTemplate m_documentsTemplate{4614, QStringLiteral("Document Manager\nfilemgt"), {}, {}};
};
