/*
 * Gives print tests a real queue whose output they can read back. Construction does all the work:
 * it checks the preconditions, writes the configuration, starts the server, redirects CUPS_SERVER
 * and adds the queue, and any failure is undone at once and kept as a text. A test therefore asks
 * WhyNot first, prints, and then collects the files with WaitForPdfs and reads them with PdfText.
 * The list of PDF names taken before the server starts decides what counts as new, both when
 * waiting and when cleaning up. CUPS_SERVER belongs to the whole process, so objects must not
 * overlap unless they end in reverse order.
 */
#pragma once
// A printing system of the test's own: a private cupsd on a socket in a
// temporary directory with one cups-pdf queue, which writes every job as a
// PDF file into cups-pdf's output directory (its configuration's "Out",
// ${HOME}/PDF by default, for the user that printed). lp reaches it through
// CUPS_SERVER while the object lives. cups-pdf's backend runs only as root,
// so elsewhere the queue does not start, and says why.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class CupsPdfQueue {
public:
    // Start does not make this queue the default destination, so a print job has to name it.
    static constexpr const char* kQueue = "TessaryPDF";

    CupsPdfQueue()
    {
        // Start can fail with the server already running or the environment already changed, so
        // Stop is called here too. It leaves m_why alone, and the destructor can call it again
        // because each step checks whether there is something to undo.
        m_why = Start();
        if (!m_why.isEmpty())
            Stop();
    }
    ~CupsPdfQueue() { Stop(); }
    // The object owns a process, a directory and a changed environment variable; a copy would take
    // them back twice.
    CupsPdfQueue(const CupsPdfQueue&) = delete;
    CupsPdfQueue& operator=(const CupsPdfQueue&) = delete;

    // Empty when the queue runs; else why it does not.
    QString WhyNot() const { return m_why; }
    // Empty if Start gave up before it worked out the directory.
    QString OutDir() const { return m_out; }

    // The PDF files cups-pdf wrote since the queue started, waiting up to
    // timeoutMs for count of them.
    QStringList WaitForPdfs(int count, int timeoutMs) const
    {
        QStringList found;
        // Looks every 200 ms, the first time at once: a timeout of 1000 gives up to six looks. On
        // timeout the list is returned as it stands, so the caller must check its size; it can
        // also hold more than count.
        for (int waited = 0; waited <= timeoutMs; waited += 200) {
            found.clear();
            const QFileInfoList files = QDir(m_out).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
            // An empty file has been created but not yet filled, so it does not count. The names
            // come newest first.
            for (const QFileInfo& file : files)
                if (!m_before.contains(file.fileName()) && file.size() > 0)
                    found << file.absoluteFilePath();
            if (found.size() >= count)
                break;
            QThread::msleep(200);
        }
        // cups-pdf writes a file in steps: it is done when its size stays.
        for (const QString& path : found) {
            // Starting at -1 makes the first comparison differ, so a file is watched for at least
            // one 500 ms pause when the timeout is above zero. The QFileInfo is made anew each
            // time because it caches the size. The time limit applies to each file separately, on
            // top of the wait above.
            qint64 size = -1;
            for (int waited = 0; waited < timeoutMs && QFileInfo(path).size() != size; waited += 500) {
                size = QFileInfo(path).size();
                QThread::msleep(500);
            }
        }
        return found;
    }
    // The "-" sends the text to standard output instead of a file beside the PDF. If pdftotext
    // cannot start or cannot read the file, the result is an empty string.
    static QString PdfText(const QString& pdf)
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        text.waitForFinished(10000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

private:
    // Returns an empty string on success, else the reason. The checks that change nothing come
    // first, so a machine without the tools is left untouched.
    QString Start()
    {
        if (::geteuid() != 0)
            return QStringLiteral("cups-pdf writes files only when its printing system runs as root");
        for (const char* tool : {"cupsd", "lpadmin", "lp", "pdftotext"})
            if (Find(tool).isEmpty())
                return QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
        if (!QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            return QStringLiteral("the cups-pdf backend is not installed");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary directory");
        const QString d = m_dir.path();
        // QTemporaryDir makes its directory for the owner alone, but the server's helpers run as
        // lp and must be able to pass through it.
        QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                     | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        for (const char* sub : {"etc/ppd", "spool", "tmp", "cache", "state", "log"})
            QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
        // The filters run as lp and write their temporary files here.
        ::chmod(qPrintable(d + QStringLiteral("/tmp")), 01777);
        m_socket = d + QStringLiteral("/cups.sock");
        // The socket is the only Listen line, so no network port is opened that could clash with a
        // system cupsd. The second file is written only if the first succeeded.
        if (!Write(d + QStringLiteral("/cupsd.conf"),
                   "Listen " + m_socket.toUtf8() + "\nLogLevel warn\nWebInterface No\nBrowsing Off\n"
                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                   "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                   "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
            || !Write(d + QStringLiteral("/cups-files.conf"),
                      "ServerRoot " + d.toUtf8() + "/etc\nRequestRoot " + d.toUtf8() + "/spool\nTempDir " + d.toUtf8()
                          + "/tmp\nCacheDir " + d.toUtf8() + "/cache\nStateDir " + d.toUtf8() + "/state\nErrorLog "
                          + d.toUtf8() + "/log/error_log\nAccessLog " + d.toUtf8() + "/log/access_log\nPageLog "
                          + d.toUtf8() + "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                          "User lp\nGroup lp\nSystemGroup root\n"))
            return QStringLiteral("the configuration cannot be written");
        m_out = CupsPdfOutDir();
        QDir().mkpath(m_out);
        // Must be read before the server starts; a PDF listed here is neither reported by
        // WaitForPdfs nor deleted by Stop.
        m_before = QDir(m_out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        // With -f cupsd stays in the foreground, so m_cupsd remains the server itself and Stop can
        // end it.
        m_cupsd.start(Find("cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                                      QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
        if (!m_cupsd.waitForStarted(5000))
            return QStringLiteral("cupsd does not start");
        // A started process does not accept jobs yet; the socket file appearing is the sign that
        // the server listens.
        for (int waited = 0; !QFile::exists(m_socket); waited += 100) {
            if (waited > 10000 || m_cupsd.state() == QProcess::NotRunning)
                return QStringLiteral("cupsd did not come up: ") + QString::fromUtf8(m_cupsd.readAllStandardError());
            QThread::msleep(100);
        }
        // An absent variable and one set to an empty text are different states; the optional keeps
        // them apart so that Stop can restore either.
        m_saved = qEnvironmentVariableIsSet("CUPS_SERVER") ? std::optional<QByteArray>(qgetenv("CUPS_SERVER")) : std::nullopt;
        qputenv("CUPS_SERVER", m_socket.toUtf8());
        // Set before lpadmin runs, so a failure there still restores the variable. lpadmin
        // inherits the new CUPS_SERVER and therefore talks to this server and not the system's.
        m_bEnvSet = true;
        QProcess admin;
        // -E has to follow -p: there it enables the queue and lets it accept jobs, while in front
        // it would ask for encryption.
        admin.start(Find("lpadmin"), {QStringLiteral("-p"), QLatin1String(kQueue), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                                      QStringLiteral("-P"), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
                                      QStringLiteral("-E")});
        if (!admin.waitForFinished(20000) || admin.exitCode() != 0)
            return QStringLiteral("lpadmin could not add the cups-pdf queue: ") + QString::fromUtf8(admin.readAllStandardError());
        return QString();
    }
    // The server goes first so that it starts no further job while files are being deleted. It
    // gets five seconds to end by itself before it is killed.
    void Stop()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
        if (m_bEnvSet) {
            if (m_saved)
                qputenv("CUPS_SERVER", *m_saved);
            else
                qunsetenv("CUPS_SERVER");
            m_bEnvSet = false;
        }
        // The files this queue wrote go with it.
        if (!m_out.isEmpty())
            for (const QString& name : QDir(m_out).entryList({QStringLiteral("*.pdf")}, QDir::Files))
                if (!m_before.contains(name))
                    QFile::remove(QDir(m_out).filePath(name));
    }
    // Searches these directories instead of PATH, which often lacks the sbin ones where cupsd and
    // lpadmin live. Empty when nothing is found.
    static QString Find(const char* name)
    {
        return QStandardPaths::findExecutable(QLatin1String(name), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                                    QStringLiteral("/sbin"), QStringLiteral("/bin")});
    }
    static bool Write(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    // cups-pdf's "Out" for root, ${HOME} standing for root's home.
    static QString CupsPdfOutDir()
    {
        // The default holds until an "Out " line replaces it, and the last such line wins.
        // Commented lines start with # and do not match. "Out /var/spool/cups-pdf/${USER}" ends up
        // as /var/spool/cups-pdf/root.
        QString out = QStringLiteral("${HOME}/PDF");
        QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
        if (conf.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QByteArray& raw : conf.readAll().split('\n')) {
                const QString line = QString::fromUtf8(raw).trimmed();
                if (line.startsWith(QLatin1String("Out ")))
                    out = line.mid(4).trimmed();
            }
        const passwd* root = ::getpwuid(0);
        out.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(root ? root->pw_dir : "/root"));
        out.replace(QStringLiteral("${USER}"), QStringLiteral("root"));
        return out;
    }

    // Declared before the process, so it is destroyed after it and the server's files outlive the
    // process object.
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_socket;
    QString m_out;
    // Bare file names without a path, as compared in WaitForPdfs and Stop.
    QStringList m_before;
    QString m_why;
    // Means something only while m_bEnvSet is true: empty then says that the variable did not
    // exist before.
    std::optional<QByteArray> m_saved;
    bool m_bEnvSet = false;
};
