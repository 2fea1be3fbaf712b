#pragma once
// A path text that splits into drive, directory, name and extension on demand
// and is composed again when a part changes. Paths use '/' and keep their
// case; a drive exists only when one is set, since Linux paths have none.
// Whole paths are kept, blanks included: a command text with arguments goes
// through FromCommandText.
#include <QString>

class Path {
public:
    Path() = default;
    explicit Path(const QString& text) { SetPath(text); }

    // The path of a command text: the text up to its first blank.
    static Path FromCommandText(const QString& command);

    void SetPath(const QString& text);
    QString GetPath() const;

    // Splits the text into its parts, once until the text changes.
    void Split() const;
    QString GetDrive() const { Split(); return m_drive; }
    QString GetDir() const { Split(); return m_dir; }       // with its trailing '/' as split
    QString GetName() const { Split(); return m_name; }     // without the extension
    QString GetExt() const { Split(); return m_ext; }       // with its leading '.'
    QString GetDriveDir() const { Split(); return m_drive + m_dir; }
    QString GetNameExt() const { Split(); return m_name + m_ext; }

    void SetDrive(const QString& drive);                    // at most 2 characters
    void SetDir(const QString& dir);
    void SetName(const QString& name = QString());
    void SetExt(const QString& ext = QString());
    // Drive and directory from a directory text, after DirWithBackslash.
    void SetDriveDir(const QString& dir);
    // Name and extension from a name.ext text.
    void SetNameExt(const QString& nameExt);

    bool HasDrive() const { return !GetDrive().isEmpty(); }
    bool HasDir() const { return !GetDir().isEmpty(); }
    bool HasName() const { return !GetName().isEmpty(); }
    bool HasExt() const { return !GetExt().isEmpty(); }
    bool HasDriveOrDir() const { return HasDrive() || HasDir(); }

    // Looks the file up once until the path changes: exactly, then with its
    // name compared without regard to case in its directory; a text without
    // '/' is looked up in the current directory. Keeps the absolute path found.
    void Search() const;
    bool Exists() const { Search(); return m_bFound; }
    QString GetQualifiedName() const { Search(); return m_qualified; }

    // 0 nothing of that name, 1 a file, 2 a directory (or any other non-file entry).
    int GetKind() const;

private:
    void ChangePart();

    mutable QString m_text;
    mutable QString m_drive;
    mutable QString m_dir;
    mutable QString m_name;
    mutable QString m_ext;
    mutable QString m_qualified;
    mutable bool m_bTextCurrent = true;
    mutable bool m_bSplit = false;
    mutable bool m_bSearched = false;
    mutable bool m_bFound = false;
};

// The text with a '/' appended unless it ends in one; an empty text gives "./".
QString DirWithBackslash(const QString& text);

// Whether the two paths name one file: the same device and inode, symbolic
// links followed (two names of one file through a linked directory, a linked
// file or a hard link are the same). A path that names nothing is no file.
bool IsSameFile(const QString& a, const QString& b);
