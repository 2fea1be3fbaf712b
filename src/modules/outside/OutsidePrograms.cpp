/*
 * Maps numbered word processor and fax manager entries, merged from constant tables and the user's
 * settings, to argument vectors ready to start. A command template is expanded into arguments
 * first, and the entry's directory is then put before the program name alone. Settings are read
 * again on each call and nothing is cached here, so a changed setting takes effect at the next
 * call. Stored choices of fax manager and ad-hoc word processor pass through the offered checks,
 * which turn an unusable number into none or the built-in one.
 */
#include "modules/outside/OutsidePrograms.h"

#include "util/ErrorReport.h"
#include "util/Profile.h"

#include <QDir>

#include <array>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 60, 0);

const QString kPreferences = QStringLiteral("Preferences");
// Names the settings section of the custom fax manager and also the [Preferences] key of its
// directory.
const QString kCustomFax = QStringLiteral("CustomFaxManager");

// Texts an entry lacks are empty strings and not null, because IsWordProcessorOffered reads the
// first character of program. An empty key means the entry has no settings to load or save.
struct WPRow {
    const char* name;
    const char* program;
    const char* key;
    const char* openTemplate;
    const char* printTemplate;
};

// LibreOffice Writer opens a file (or a new text document) and prints
// headless on a named queue. Entries 1 and 2 have no program here; entry 3
// is the user's template.
constexpr std::array<WPRow, kWordProcessorCount> kWordProcessors = {{
    {"LibreOffice Writer", "soffice", "soffice", "soffice --writer %file", "soffice --headless --pt %printer %file"},
    {"", "", "", "", ""},
    {"", "", "", "", ""},
    {"Custom Word Processor", "", "CustomWP", "", ""},
}};

// The name is also the [Preferences] key under which FaxDirKey finds the directory, so renaming a
// row loses the directory stored for it.
struct FaxRow {
    const char* name;
    const char* program;
    const char* sendTemplate;
};

// HylaFAX's sendfax queues a document for a number (-n: no cover page).
constexpr std::array<FaxRow, kFaxManagerTableSize> kFaxManagers = {{
    {"HylaFAX", "sendfax", "sendfax -n -d %number %file"},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
}};

QString ReadTrimmed(const QString& key) { return GetIniString(kCustomFax, key).trimmed(); }

// The program of a template: its first argument.
QString ProgramOf(const QString& commandTemplate)
{
    const QStringList argv = ExpandCommandTemplate(commandTemplate, {});
    return argv.isEmpty() ? QString() : argv.front();
}

// The program in the directory when one is set and the program is a bare name.
QString InDirectory(const QString& dir, const QString& program)
{
    // For example, soffice with the directory /opt/office becomes /opt/office/soffice, while
    // /usr/bin/soffice stays as it is.
    if (dir.trimmed().isEmpty() || program.contains(QLatin1Char('/')))
        return program;
    return QDir(dir.trimmed()).filePath(program);
}

// Works on its own copy of the vector and changes only the program; an empty vector stays empty.
QStringList WithDirectory(QStringList argv, const QString& dir)
{
    if (!argv.isEmpty())
        argv.front() = InDirectory(dir, argv.front());
    return argv;
}

}  // namespace

// The custom entry's table row has no program, so its command template decides. The range test
// must come before the table is read.
bool IsWordProcessorOffered(int index)
{
    if (index == kCustomEntry)
        return !GetCustomWPCommand().trimmed().isEmpty();
    return index >= 0 && index < kWordProcessorCount && *kWordProcessors[index].program;
}

WPInfo GetWPInfo(int index)
{
    if (index < 0 || index >= kWordProcessorCount)
        ReportError(kSite | __LINE__, "eWP < DIM(GasWPInfo)");
    const WPRow& row = kWordProcessors[index];
    WPInfo info;
    info.kind = index;
    info.name = QString::fromUtf8(row.name);
    info.program = QString::fromUtf8(row.program);
    info.key = QString::fromUtf8(row.key);
    info.openTemplate = QString::fromUtf8(row.openTemplate);
    info.printTemplate = QString::fromUtf8(row.printTemplate);
    // The custom row has no template in the table, so its program is taken from the first argument
    // of the user's template.
    if (index == kCustomEntry) {
        info.openTemplate = GetCustomWPCommand();
        info.program = ProgramOf(info.openTemplate);
    }
    // For the custom entry this reads CustomWPEnabled and CustomWP; a missing flag counts as not
    // installed.
    if (!info.key.isEmpty()) {
        info.bInstalled = GetIniInt(kPreferences, info.key + QStringLiteral("Enabled"), 0) != 0;
        info.directory = GetIniString(kPreferences, info.key);
    }
    // A flag left set in the settings does not count once the entry is no longer offered, as when
    // the custom template has been emptied.
    if (!IsWordProcessorOffered(index))
        info.bInstalled = false;
    return info;
}

// Takes only the directory and flag from info; the key comes from the table, so info.key is
// ignored and entries without a key write nothing.
void SetWPInfo(const WPInfo& info, int index)
{
    const QString key = GetWPInfo(index).key;
    if (key.isEmpty())
        return;
    (void)WriteIniString(kPreferences, key, info.directory);
    (void)WriteIniInt(kPreferences, key + QStringLiteral("Enabled"), info.bInstalled ? 1 : 0);
}

QStringList GetWPCommandLine(const WPInfo& info, const QString& document)
{
    return WithDirectory(ExpandCommandTemplate(info.openTemplate, {{TemplateKey::kFile, document}}), info.directory);
}

QStringList GetWPPrintCommandLine(const WPInfo& info, const QString& document, const QString& printer)
{
    if (info.printTemplate.isEmpty())
        return {};
    return WithDirectory(
        ExpandCommandTemplate(info.printTemplate, {{TemplateKey::kFile, document}, {TemplateKey::kPrinter, printer}}),
        info.directory);
}

QString GetCustomWPCommand() { return GetIniString(kPreferences, QStringLiteral("CustomWPCommand")).trimmed(); }
void SetCustomWPCommand(const QString& commandTemplate)
{
    (void)WriteIniString(kPreferences, QStringLiteral("CustomWPCommand"), commandTemplate.trimmed());
}

CustomFaxManager GetCustomFaxManager()
{
    return {ReadTrimmed(QStringLiteral("Name")), ReadTrimmed(QStringLiteral("ExeName")),
            ReadTrimmed(QStringLiteral("Arguments"))};
}

void SetCustomFaxManager(const CustomFaxManager& custom)
{
    (void)WriteIniString(kCustomFax, QStringLiteral("Name"), custom.name.trimmed());
    (void)WriteIniString(kCustomFax, QStringLiteral("ExeName"), custom.exeName.trimmed());
    (void)WriteIniString(kCustomFax, QStringLiteral("Arguments"), custom.arguments.trimmed());
}

int GetFaxManagerCount()
{
    // The custom entry is index 3, so leaving it out of the count also makes the range checks
    // against the count reject it.
    const CustomFaxManager custom = GetCustomFaxManager();
    return !custom.name.isEmpty() && !custom.exeName.isEmpty() && !custom.arguments.isEmpty() ? 4 : 3;
}

bool IsFaxManagerOffered(int index)
{
    if (index < 0 || index >= GetFaxManagerCount())
        return false;
    return index == kCustomEntry || *kFaxManagers[index].program;
}

// A stored 1 has no program, a stored 3 with blank Arguments is not below the count of 3, and both
// read as 4.
int GetFaxManager()
{
    const int number = GetIniInt(kPreferences, QStringLiteral("FaxManager"), kNoFaxManager);
    return IsFaxManagerOffered(number) ? number : kNoFaxManager;
}

bool HasFaxManager() { return GetFaxManager() != kNoFaxManager; }

void SetFaxManager(int number) { (void)WriteIniInt(kPreferences, QStringLiteral("FaxManager"), number); }

FaxManagerInfo GetFaxManagerInfo(int index)
{
    if (index < 0 || index >= GetFaxManagerCount())
        ReportError(kSite | __LINE__, "IsValid()");
    FaxManagerInfo info;
    info.kind = index;
    if (index == kCustomEntry) {
        const CustomFaxManager custom = GetCustomFaxManager();
        info.name = custom.name;
        info.program = custom.exeName;
        // The program, quoted as one argument, before the user's arguments.
        QString quoted = custom.exeName;
        // Each quote in the program name is tripled inside the surrounding quotes, so the name a"b
        // gives "a"""b" followed by a space and the arguments.
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
        info.sendTemplate = QLatin1Char('"') + quoted + QStringLiteral("\" ") + custom.arguments;
        return info;
    }
    const FaxRow& row = kFaxManagers[index];
    info.name = QString::fromUtf8(row.name);
    info.program = QString::fromUtf8(row.program);
    info.sendTemplate = QString::fromUtf8(row.sendTemplate);
    return info;
}

namespace {

// Number 4 is replaced by the configured manager first. If none is configured it stays 4, which is
// never offered, so the key is empty and the directory functions neither read nor write a
// directory.
QString FaxDirKey(int number)
{
    if (number == kNoFaxManager)
        number = GetFaxManager();
    if (!IsFaxManagerOffered(number))
        return {};
    return number == kCustomEntry ? kCustomFax : GetFaxManagerInfo(number).name;
}

}  // namespace

QString GetFaxManagerDir(int number)
{
    const QString key = FaxDirKey(number);
    return key.isEmpty() ? QString() : GetIniString(kPreferences, key);
}

void SetFaxManagerDir(const QString& dir, int number)
{
    if (const QString key = FaxDirKey(number); !key.isEmpty())
        (void)WriteIniString(kPreferences, key, dir);
}

QString GetFaxManagerExePath()
{
    if (!HasFaxManager())
        return {};
    return InDirectory(GetFaxManagerDir(), GetFaxManagerInfo(GetFaxManager()).program);
}

QStringList GetFaxCommandLine(const QString& document, const QString& number, const QString& name,
                              const QString& company)
{
    if (!HasFaxManager())
        return {};
    const FaxManagerInfo info = GetFaxManagerInfo(GetFaxManager());
    const TemplateValues values = {{TemplateKey::kFile, document},
                                   {TemplateKey::kNumber, number},
                                   {TemplateKey::kName, name},
                                   {TemplateKey::kCompany, company}};
    // With HylaFAX and a directory of /opt/fax, the vector is /opt/fax/sendfax, -n, -d, the number
    // and the file.
    return WithDirectory(ExpandCommandTemplate(info.sendTemplate, values), GetFaxManagerDir());
}

int GetDefaultWP() { return GetIniInt(kPreferences, QStringLiteral("DefaultWP"), kBuiltInWordProcessor); }
void SetDefaultWP(int number) { (void)WriteIniInt(kPreferences, QStringLiteral("DefaultWP"), number); }

int GetAddHocWP()
{
    const int number = GetIniInt(kPreferences, QStringLiteral("AddHocWP"), kBuiltInWordProcessor);
    return IsWordProcessorOffered(number) && number != 1 ? number : kBuiltInWordProcessor;
}
void SetAddHocWP(int number) { (void)WriteIniInt(kPreferences, QStringLiteral("AddHocWP"), number); }

bool GetDisableSound() { return GetIniInt(kPreferences, QStringLiteral("DisableSound"), 0) != 0; }
void SetDisableSound(bool bDisable) { (void)WriteIniInt(kPreferences, QStringLiteral("DisableSound"), bDisable ? 1 : 0); }
bool GetUseOldReminders() { return GetIniInt(kPreferences, QStringLiteral("UseOldReminders"), 0) != 0; }

QString GetPagingCommand() { return GetIniString(kPreferences, QStringLiteral("PagingCommand")).trimmed(); }
void SetPagingCommand(const QString& commandTemplate)
{
    (void)WriteIniString(kPreferences, QStringLiteral("PagingCommand"), commandTemplate.trimmed());
}
