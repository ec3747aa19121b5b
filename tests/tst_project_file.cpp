// KOV_TEST_LINK: kov_project kov_core
// KOV_TEST_PLATFORM: what differs between the builds is checked here
// Project files and the settings file: a full record saved and loaded back, a
// golden file of a known record, the loading rules for hand-edited files, and
// damaged or hostile files refused with the record and the file left as they
// were; saving that fails keeps the earlier file whole.

#include "CurrentProject.h"
#include "DiskLimits.h"
#include "FaultIo.h"
#include "FileContent.h"
#include "FileTarget.h"
#include "NoFileNodes.h"
#include "PlatformValues.h"
#include "PosixFiles.h"
#include "ProjectFile.h"
#include "RecordFields.h"
#include "SafeSave.h"
#include "SettingsFile.h"
#include "TestSupport.h"
#include "WholeFile.h"
#include "XmlReader.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

using fields::Field;
using fields::Kind;

// What the program does with the POSIX file calls only (owners, access
// lists, syncs, the order of a save's steps): the Windows variant's portable
// calls do none of it.
#define POSIX_FILES_REQUIRED()                                                                                \
    do {                                                                                                      \
        if (!KOV_POSIX_FILES)                                                                                 \
            QSKIP("the portable file calls of this build keep no owner, access list or sync");               \
    } while (false)

namespace QTest {
template <>
inline char* toString(const FileContent& c)
{
    return qstrdup(qPrintable(c.describe()));
}

template <>
inline char* toString(const SaveOutcome& o)
{
    switch (o) {
    case SaveOutcome::NotWritten:
        return qstrdup("NotWritten");
    case SaveOutcome::Written:
        return qstrdup("Written");
    case SaveOutcome::WrittenDiskError:
        return qstrdup("WrittenDiskError");
    case SaveOutcome::NotRestored:
        return qstrdup("NotRestored");
    case SaveOutcome::NothingToSave:
        return qstrdup("NothingToSave");
    }
    return qstrdup("?");
}
} // namespace QTest

namespace {

// Names of the fields whose values differ between two records.
QStringList differences(const MachineData& a, const MachineData& b)
{
    const QVector<Field> fa = fields::fieldsOf(a);
    const QVector<Field> fb = fields::fieldsOf(b);
    QStringList out;
    for (int k = 0; k < fa.size(); ++k)
        if (fa[k].value != fb[k].value)
            out << fa[k].name + ": " + fa[k].value + " / " + fb[k].value;
    return out;
}

// A record an operator might have: the golden file holds it.
MachineData knownRecord()
{
    MachineData d;
    ApplyMachineDefaults(&d);
    d.DW_DisplaySwitch = 1;
    d.B_BrightLevel = 9;
    d.DW_DurationTime = 3;
    d.B_Genlock = 2;
    d.DW_TakeMode = 2;
    d.B_GammaValue = 22;
    d.B_FreezeValue = 1;
    d.B_SavePresetFrom = 1;
    d.B_HdmiColorSpace = 1;
    d.B_RgbLimited = 1;
    d.B_DeepColor = 1;
    d.B_ResoMode = 1;
    d.B_TbarEn = 1;
    const quint32 aux[4] = {4, 12, 8, 0xFFFFFFFFu};
    for (int a = 0; a < 4; ++a)
        d.DW_AuxInputEnum[a] = aux[a];
    for (int i = 0; i < kInputSlotCount; ++i) {
        d.InputPortCfg[i].B_InputPortExist = i == 3 ? 0 : 1; // input 3 has no signal
        d.InputCropCfg[i].DW_PortType = quint32(i);
        d.InputCropCfg[i].W_CropHact = 1920;
        d.InputCropCfg[i].W_CropVact = 1080;
        d.InputCropCfg[i].W_CropHorg = 1920;
        d.InputCropCfg[i].W_CropVorg = 1080;
    }
    d.InputPortCfg[0].InputRename = QStringLiteral("Cam <A> & \"B\"");
    d.InputPortCfg[1].InputRename = QStringLiteral("\u821E\u53F0 left");
    d.InputCropCfg[0].B_CropOnOff = 1;
    d.InputCropCfg[0].W_CropHs = 8;
    d.InputCropCfg[0].W_CropVs = 4;
    d.InputCropCfg[0].W_CropHact = 1904;
    d.InputCropCfg[0].W_CropVact = 1072;
    d.B_InputColorRange[0] = 2;
    d.B_InputColorRange[3] = 1; // not saved: input 3 has no signal
    for (int b = 0; b < 2; ++b)
        for (int l = 0; l < 4; ++l) {
            MosaicLayerData& m = d.LayerCfg[b].MosaicLayer[l];
            m.DW_LayerInputEnum = quint32(4 * b + l);
            m.DW_LayerPriority = quint32(l);
            m.W_LayerHs = quint16(480 * l);
            m.W_LayerHact = 960;
            m.W_LayerVact = 540;
            m.W_ZoomHact = m.W_ZoomHrange = 1920;
            m.W_ZoomVact = m.W_ZoomVrange = 1080;
            m.B_Brightness = m.B_Contrast = m.B_Saturation = 50;
            m.B_ColorTempMode = 2;
        }
    d.LayerCfg[0].MosaicLayer[0].B_LayerOnOff = 1;
    d.LayerCfg[1].MosaicLayer[2].B_BorderOnOff = 1;
    d.LayerCfg[1].MosaicLayer[2].B_BorderWidth = 200;
    d.LayerCfg[1].MosaicLayer[3].W_LayerVs = 65535;
    d.LayerCfg[1].KeyingCfg.B_ChromaOnOff = 1;
    d.LayerCfg[1].KeyingCfg.B_ChromaMaxG = 255;
    d.LayerCfg[1].KeyingCfg.B_ChromaMinG = 16;
    d.LayerCfg[1].KeyingCfg.B_LumaLevel = 128;
    const quint16 t1080[9] = {1920, 1080, 6000, 2200, 1125, 44, 5, 148, 36};
    ResoCfgData& pgm = d.ResoCfg[0];
    pgm.DW_ResoId = 5;
    pgm.W_Hact = t1080[0];
    pgm.W_Vact = t1080[1];
    pgm.W_Fps = t1080[2];
    pgm.W_Htotal = t1080[3];
    pgm.W_Vtotal = t1080[4];
    pgm.W_Hsync = t1080[5];
    pgm.W_Vsync = t1080[6];
    pgm.W_Hbp = t1080[7];
    pgm.W_Vbp = t1080[8];
    d.ResoCfg[3] = pgm;
    d.ResoCfg[3].DW_ResoId = 18;
    d.ResoCfg[3].W_Hact = 1280;
    d.ResoCfg[3].W_Vact = 720;
    d.Logo[1].B_LogoSaved = 1;
    d.Logo[1].W_Hs = 100;
    d.Logo[1].W_Vs = 50;
    d.Logo[1].W_Hact = 320;
    d.Logo[1].W_Vact = 180;
    // Not project fields: none of these may appear in the file.
    d.B_IncludeAux = 1;
    d.PresetFlag[4].B_Valid = 3;
    d.BoardVer[0].VerText = QStringLiteral("V1.0");
    d.ResoCfg[1].W_Hact = 4096;
    return d;
}

// What a refusal says a node is: the POSIX calls tell a FIFO from a device
// or a loop of links; the portable ones (the Windows variant's) tell only
// that it is no regular file, or a link that leads nowhere.
QString kindSaid(const QString& posix)
{
    if (KOV_POSIX_FILES || posix == QLatin1String("folder") || posix.contains(QLatin1String("settings")))
        return posix;
    if (posix.contains(QLatin1String("symbolic link")))
        return QStringLiteral("symbolic link to nothing");
    return QStringLiteral("not a regular file");
}

// A write of the settings file, told as a project save tells it: for the
// cases that check both alike.
ProjectFileResult asSave(const SettingsFileWrite& written)
{
    ProjectFileResult r;
    r.setOutcome(written.outcome);
    r.ok = written.ok;
    r.message = written.message;
    return r;
}

// The calls of a fault-shim log on one file, by name, in order.
QStringList stepsOn(const QVector<faultio::Call>& calls, const QString& file)
{
    QStringList steps;
    for (const faultio::Call& c : calls)
        if (c.paths.size() == 1 && c.paths[0] == file)
            steps << c.call;
    return steps;
}

// A POSIX access-control list as the file system keeps it (the extended
// attribute system.posix_acl_access): a version word, then entries of a tag,
// permissions and an id, sorted by tag and id.
namespace acl {
enum Tag : quint16 { Owner = 0x01, User = 0x02, Group = 0x04, Mask = 0x10, Other = 0x20 };
constexpr quint32 kNoId = 0xFFFFFFFFu;
constexpr char kAttribute[] = "system.posix_acl_access";

struct Entry {
    quint16 tag;
    quint16 perms; // 4 read, 2 write, 1 search
    quint32 id;
};

QByteArray encode(const std::vector<Entry>& entries)
{
    QByteArray out;
    const auto put = [&out](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const Entry& e : entries) {
        put(e.tag, 2);
        put(e.perms, 2);
        put(e.id, 4);
    }
    return out;
}

// The list of a file; empty when it has none.
QByteArray of(const QString& file)
{
    char buffer[1024];
    const ssize_t n = ::getxattr(QFile::encodeName(file).constData(), kAttribute, buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
}

// Sets the list (`name` as for setxattr: the access list, or a folder's
// default one); false, with *why, when the file system takes none.
bool set(const QString& file, const QByteArray& list, QString* why, const char* name = kAttribute)
{
    if (::setxattr(QFile::encodeName(file).constData(), name, list.constData(), size_t(list.size()), 0) == 0)
        return true;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// The list of a project in the cases of access lists: user 4242 rw, its
// group r, mask rw.
QByteArray projectList()
{
    return encode({{Owner, 6, kNoId}, {User, 6, 4242}, {Group, 4, kNoId}, {Mask, 6, kNoId}, {Other, 0, kNoId}});
}

// Gives `file` (unless empty) the project's list, and `folder` (unless
// empty) a default list that gives new files one: user 4343 rw. Empty when
// done; else why the file system takes none, for a skip.
QString giveLists(const QString& file, const QString& folder)
{
    QString why;
    if (!file.isEmpty() && !set(file, projectList(), &why))
        return QStringLiteral("this file system keeps no access lists: ") + why;
    const QByteArray given =
        encode({{Owner, 7, kNoId}, {User, 6, 4343}, {Group, 5, kNoId}, {Mask, 7, kNoId}, {Other, 5, kNoId}});
    if (!folder.isEmpty() && !set(folder, given, &why, "system.posix_acl_default"))
        return QStringLiteral("this file system keeps no default access lists: ") + why;
    return QString();
}
} // namespace acl

// The user whose files root plays with.
constexpr uid_t kOtherUser = 65534;

// Whether the folder or file can be opened for reading (by the thread's
// file-system user).
bool canOpen(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// While one exists, `folders` are `user`'s with `mode`, and so are the files
// in them, and anyone may pass through `passThrough` on the way to them;
// run() does file checks, and makes files, as `user` (the thread's
// file-system ids, which only root may set).
class AsUser
{
public:
    AsUser(uid_t user, const QStringList& passThrough, const QStringList& folders, mode_t mode)
        : _user(user)
        , _folders(folders)
    {
        for (const QString& dir : passThrough) {
            struct stat st {};
            const QByteArray name = QFile::encodeName(dir);
            if (::stat(name.constData(), &st) == 0 && ::chmod(name.constData(), (st.st_mode & 07777) | 0111) == 0)
                _passed.emplace_back(name, st.st_mode & 07777);
        }
        for (const QString& folder : folders) {
            for (const QString& file : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                const QByteArray fileName = QFile::encodeName(folder + QLatin1Char('/') + file);
                if (::lchown(fileName.constData(), user, user) != 0)
                    qWarning("%s cannot be made user %u's", fileName.constData(), unsigned(user));
            }
            const QByteArray name = QFile::encodeName(folder);
            if (::chown(name.constData(), user, user) != 0 || ::chmod(name.constData(), mode) != 0)
                qWarning("%s cannot be made user %u's", name.constData(), unsigned(user));
        }
    }
    ~AsUser()
    {
        for (const auto& [name, mode] : _passed)
            (void)::chmod(name.constData(), mode);
        for (const QString& folder : _folders) {
            const QByteArray name = QFile::encodeName(folder);
            (void)::chown(name.constData(), 0, 0);
            (void)::chmod(name.constData(), 0700);
        }
    }
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;

    template <class Fn>
    auto run(Fn fn)
    {
        setfsgid(_user);
        setfsuid(_user);
        struct Back {
            ~Back()
            {
                setfsuid(0);
                setfsgid(0);
            }
        } back;
        return fn();
    }

private:
    uid_t _user;
    QStringList _folders;
    std::vector<std::pair<QByteArray, mode_t>> _passed;
};

// While one exists, this process may open one more file and no more: the
// limit of descriptors is set low, and every free number below it taken.
class OneDescriptorLeft
{
public:
    OneDescriptorLeft()
    {
        _ok = ::getrlimit(RLIMIT_NOFILE, &_earlier) == 0;
        int highest = 0;
        if (DIR* fds = ::opendir("/proc/self/fd")) {
            while (const dirent* e = ::readdir(fds))
                highest = std::max(highest, std::atoi(e->d_name));
            ::closedir(fds);
        }
        rlimit low = _earlier;
        low.rlim_cur = rlim_t(highest) + 8;
        _ok = _ok && highest > 0 && low.rlim_cur <= _earlier.rlim_cur && ::setrlimit(RLIMIT_NOFILE, &low) == 0;
        for (int fd = 0; _ok && (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            _held.push_back(fd);
        _ok = _ok && errno == EMFILE && !_held.empty();
        if (!_held.empty()) {
            ::close(_held.back());
            _held.pop_back();
        }
    }
    ~OneDescriptorLeft()
    {
        for (int fd : _held)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &_earlier);
    }
    OneDescriptorLeft(const OneDescriptorLeft&) = delete;
    OneDescriptorLeft& operator=(const OneDescriptorLeft&) = delete;

    bool ok() const { return _ok; }

private:
    rlimit _earlier {};
    std::vector<int> _held;
    bool _ok = false;
};

// What a save in a process of its own did, and logged.
struct SaveSeen {
    QString failed; // why no save could be made there (empty: one was)
    ProjectFileResult result; // ok, outcome and message
    QStringList log;
};

// Runs `save` (returning a ProjectFileResult) in a process of `user`, of the
// group `group` and the `groups` besides: his real and effective ids, as in
// a program he starts, which only root can make.
template <class Save>
SaveSeen inProcessOf(uid_t user, gid_t group, const std::vector<gid_t>& groups, Save save)
{
    SaveSeen seen;
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        seen.failed = QStringLiteral("no pipe");
        return seen;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(group, group, group) != 0
            || ::setresuid(user, user, user) != 0)
            ::_exit(3);
        QByteArray bytes;
        {
            LogCapture log;
            const ProjectFileResult r = save();
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << r.ok << int(r.outcome) << r.message << log.lines();
        }
        for (qint64 done = 0; done < bytes.size();) {
            const ssize_t n = ::write(channel[1], bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                ::_exit(4);
            done += n;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; pid > 0 && (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            bytes.append(buffer, int(n));
        else if (errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        seen.failed = QStringLiteral("no process for user %1").arg(user);
        return seen;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        seen.failed = QStringLiteral("the process of user %1 ended with status %2").arg(user).arg(status);
        return seen;
    }
    QDataStream in(bytes);
    int outcome = 0;
    in >> seen.result.ok >> outcome >> seen.result.message >> seen.log;
    seen.result.outcome = SaveOutcome(outcome);
    return seen;
}

// A file's place and owners, which a save in place keeps and a new file does
// not: "inode 12 4242:4242 666".
QString placeOf(const QString& file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("inode %1 %2:%3 %4")
        .arg(QString::number(st.st_ino), QString::number(st.st_uid), QString::number(st.st_gid),
             QString::number(st.st_mode & 07777, 8));
}

// The inode of a file (0: none there).
quint64 inodeOf(const QString& file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fullRecordRoundTrip();
    void goldenFile();
    void loadingRules_data();
    void loadingRules();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void messagesQuoteNamesAsTheyAre_data();
    void messagesQuoteNamesAsTheyAre();
    void pathsThatAreNoProjectFile();
    void otherEncodingsLoad_data();
    void otherEncodingsLoad();
    void longNameIsCutWithALogLine();
    void failedSaveKeepsTheOldFile();
    void saveWhereNoNewFileCanBeMade();
    void settingsFile();
    void settingsFileThatCannotBeWritten();
    void settingsFileSizeBound();
    void saveThatRunsOutOfRoom_data();
    void saveThatRunsOutOfRoom();
    void saveOnAFullDisk();
    void pathsThatHoldNoProject_data();
    void pathsThatHoldNoProject();
    void settingsFileThatIsNoFile();
    void loadWhileRewrittenInPlace();
    void saveOnlyOverWhatWasSeen_data();
    void saveOnlyOverWhatWasSeen();
    void saveKeepsOwnerGroupAndMode_data();
    void saveKeepsOwnerGroupAndMode();
    void saveInASharedGroupFolder();
    void sessionProject_data();
    void sessionProject();
    void sessionKnowsWhatItsOwnSaveLeft_data();
    void sessionKnowsWhatItsOwnSaveLeft();
    void projectThatCannotBeReached();
    void saveKeepsTheAccessList_data();
    void saveKeepsTheAccessList();
    void saveWhereTheModeCannotBeSet_data();
    void saveWhereTheModeCannotBeSet();
    void accessListThatCannotBeSet_data();
    void accessListThatCannotBeSet();
    void newFileIsPrivateFromTheStart_data();
    void newFileIsPrivateFromTheStart();
    void aFinishedSaveIsOnTheDisk_data();
    void aFinishedSaveIsOnTheDisk();
    void diskErrorAfterTheNewName_data();
    void diskErrorAfterTheNewName();
    void saveInPlaceWhoseSyncFails_data();
    void saveInPlaceWhoseSyncFails();
    void saveInPlaceCutsAfterTheSync();
    void longNames_data();
    void longNames();
    void longNameIsTakenUntilTheRename();
    void savedAsTheirRightsAllow_data();
    void savedAsTheirRightsAllow();
    void longNamesOnAStick_data();
    void longNamesOnAStick();
    void leavingWithoutAProject();

private:
    QString path(const QString& name) const { return _dir->filePath(name); }
    // An empty log for the fault shim, which a save made as another user
    // can write too.
    QString ioLog() const;
    QByteArray knownDocument();
    QString settingsFolder() const;
    void removeSettings();

    std::unique_ptr<QTemporaryDir> _dir;
    QString _home;
};

void TestProjectFile::initTestCase()
{
    // The settings file lives in $HOME/Documents: give this run a home of its own.
    static QTemporaryDir home;
    QVERIFY(home.isValid());
    _home = home.path();
    qputenv("HOME", QFile::encodeName(_home));
    qunsetenv("XDG_CONFIG_HOME");
}

void TestProjectFile::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
}

QString TestProjectFile::ioLog() const
{
    const QString log = path(QStringLiteral("io.log"));
    if (!writeAll(log, QByteArray()) || ::chmod(QFile::encodeName(log).constData(), 0666) != 0)
        qWarning("the log %s cannot be made", qPrintable(log));
    return log;
}

QByteArray TestProjectFile::knownDocument()
{
    const QString file = path(QStringLiteral("known.KPro"));
    if (!ProjectFile::Save(knownRecord(), file))
        return QByteArray();
    return readAll(file);
}

void TestProjectFile::fullRecordRoundTrip()
{
    // Every field non-default, with the widths at their limits in a few places.
    MachineData saved;
    fields::fillAll(saved, 1);
    saved.DW_AuxInputEnum[0] = 0xFFFFFFFFu;
    saved.DW_AuxInputEnum[1] = 0x80000000u;
    saved.DW_TakeMode = -1;
    saved.DW_DurationTime = std::numeric_limits<qint32>::min();
    saved.B_BrightLevel = 255;
    saved.LayerCfg[1].MosaicLayer[3].W_ZoomVrange = 65535;
    saved.InputPortCfg[2].InputRename = QStringLiteral("<&>\"' \u6E2C\u8A66  ");
    saved.InputPortCfg[5].InputRename.clear();
    saved.InputPortCfg[3].B_InputPortExist = 0; // no signal: its crop is not saved
    saved.InputPortCfg[7].B_InputPortExist = 0;

    const QString file = path(QStringLiteral("full.KPro"));
    const ProjectFileResult r = ProjectFile::Save(saved, file);
    QVERIFY2(r.ok, qPrintable(r.message));
    QVERIFY(r.message.isEmpty());
    const QByteArray first = readAll(file);
    QVERIFY(first.contains("<DURATIONTIME>-2147483648</DURATIONTIME>"));
    QVERIFY(first.contains("<AUXINPUTENUM>-1</AUXINPUTENUM>"));
    QVERIFY(first.contains("<BRIGHTLEVEL>255</BRIGHTLEVEL>"));
    QVERIFY(!first.contains("<INPUTCROPCFG3>"));
    QVERIFY(!first.contains("<INPUTCROPCFG7>"));
    QVERIFY(first.contains("<INPUTRENAME></INPUTRENAME>"));

    // A second save of the same record gives the same bytes.
    QVERIFY(ProjectFile::Save(saved, file));
    QCOMPARE(readAll(file), first);

    // Loaded into a record that differs in every field.
    MachineData device;
    fields::fillAll(device, 2);
    MachineData loaded = device;
    const ProjectFileResult l = ProjectFile::Load(loaded, file);
    QVERIFY2(l.ok, qPrintable(l.message));

    const QVector<Field> want1 = fields::fieldsOf(saved);
    const QVector<Field> want2 = fields::fieldsOf(device);
    const QVector<Field> got = fields::fieldsOf(loaded);
    QStringList wrong;
    for (int k = 0; k < got.size(); ++k) {
        bool fromFile = false;
        switch (got[k].kind) {
        case Kind::Project:
        case Kind::InputName:
            fromFile = true;
            break;
        case Kind::InputCrop:
            fromFile = saved.InputPortCfg[got[k].input].B_InputPortExist != 0;
            break;
        case Kind::DeviceKept:
        case Kind::NotSaved:
            fromFile = false;
            break;
        }
        const QString want = fromFile ? want1[k].value : want2[k].value;
        if (got[k].value != want)
            wrong << QStringLiteral("%1 = %2, want %3").arg(got[k].name, got[k].value, want);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

void TestProjectFile::goldenFile()
{
    const QString golden = QFINDTESTDATA("data/known_project.KPro");
    QVERIFY(!golden.isEmpty());
    const QByteArray bytes = knownDocument();
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(bytes, readAll(golden));

    // The golden file loads back into the known record.
    MachineData loaded;
    ApplyMachineDefaults(&loaded);
    for (int i = 0; i < kInputSlotCount; ++i)
        loaded.InputPortCfg[i].B_InputPortExist = i == 3 ? 0 : 1; // as the device reports them
    MachineData want = knownRecord();
    want.B_IncludeAux = 0;
    want.PresetFlag[4].B_Valid = 0;
    want.BoardVer[0].VerText.clear();
    want.ResoCfg[1].W_Hact = 0;
    want.B_InputColorRange[3] = 0; // input 3 had no signal: not in the file
    want.InputCropCfg[3] = InputCropData();
    MachineData parsed = loaded;
    const ProjectFileResult r = ProjectFile::Load(loaded, golden);
    QVERIFY2(r.ok, qPrintable(r.message));
    const QStringList diff = differences(loaded, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join('\n')));

    // The same document made and read in memory.
    QCOMPARE(ProjectFile::Document(knownRecord()), bytes);
    QVERIFY(ProjectFile::Parse(parsed, bytes, golden));
    QVERIFY(differences(parsed, want).isEmpty());
}

void TestProjectFile::loadingRules_data()
{
    // Each row edits the known document (the first occurrence of a text that
    // starts with "<", else every occurrence) and names the fields expected to
    // differ from what the unedited document loads.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("changed"); // "field=value" after the load

    QTest::newRow("no ALLCONFG: its fields keep theirs")
        << "ALLCONFG>" << "ALLCONFX>"
        << QStringList{"DW_DisplaySwitch=7", "DW_DurationTime=7", "B_BrightLevel=7", "B_GammaValue=7",
                       "B_TbarEn=7", "B_SavePresetFrom=7", "DW_TakeMode=7", "B_BlackValue=7", "B_FreezeValue=7",
                       "B_Genlock=7", "B_HdmiColorSpace=7", "B_RgbLimited=7", "B_DeepColor=7", "B_ResoMode=7"};
    QTest::newRow("no BRIGHTLEVEL: only that field keeps its value")
        << "<BRIGHTLEVEL>9</BRIGHTLEVEL>" << "" << QStringList{"B_BrightLevel=7"};
    QTest::newRow("LOGO1 without HACT does not take LOGO2's")
        << "<LOGOSAVED>1</LOGOSAVED>\n            <HS>100</HS>\n            <VS>50</VS>\n            "
           "<HACT>320</HACT>"
        << "<LOGOSAVED>1</LOGOSAVED>\n            <HS>100</HS>\n            <VS>50</VS>"
        << QStringList{"Logo[1].W_Hact=7"};
    QTest::newRow("input without signal: its crop section is not read")
        << "<INPUTPORTCFG5>\n        <INPUTPORTEXIST>1</INPUTPORTEXIST>"
        << "<INPUTPORTCFG5>\n        <INPUTPORTEXIST>0</INPUTPORTEXIST>"
        << QStringList{"InputCropCfg[5].DW_PortType=7", "InputCropCfg[5].B_CropOnOff=7",
                       "InputCropCfg[5].W_CropHs=7", "InputCropCfg[5].W_CropVs=7", "InputCropCfg[5].W_CropHact=7",
                       "InputCropCfg[5].W_CropVact=7", "InputCropCfg[5].W_CropHorg=7",
                       "InputCropCfg[5].W_CropVorg=7", "B_InputColorRange[5]=7"};
    QTest::newRow("32-bit field: -1") << "<AUXINPUTENUM>12</AUXINPUTENUM>" << "<AUXINPUTENUM>-1</AUXINPUTENUM>"
                                      << QStringList{"DW_AuxInputEnum[1]=4294967295"};
    QTest::newRow("32-bit field: unsigned reading")
        << "<AUXINPUTENUM>12</AUXINPUTENUM>" << "<AUXINPUTENUM>4294967294</AUXINPUTENUM>"
        << QStringList{"DW_AuxInputEnum[1]=4294967294"};
    QTest::newRow("signed 32-bit field: lowest")
        << "<TAKEMODE>2</TAKEMODE>" << "<TAKEMODE>-2147483648</TAKEMODE>" << QStringList{"DW_TakeMode=-2147483648"};
    QTest::newRow("white space and a plus sign") << "<GAMMAVALUE>22</GAMMAVALUE>"
                                                 << "<GAMMAVALUE>\n  +255 \t</GAMMAVALUE>"
                                                 << QStringList{"B_GammaValue=255"};
    QTest::newRow("16-bit field: highest") << "<LAYERHS>0</LAYERHS>" << "<LAYERHS>65535</LAYERHS>"
                                           << QStringList{"LayerCfg[0].MosaicLayer[0].W_LayerHs=65535"};
    QTest::newRow("escaped name") << "<INPUTRENAME></INPUTRENAME>"
                                  << "<INPUTRENAME>&lt;x&gt; &amp;&#x4E2D; <![CDATA[<raw>]]></INPUTRENAME>"
                                  << QStringList{"InputPortCfg[2].InputRename=\"<x> &\u4E2D <raw>\""};
    QTest::newRow("a name at the longest an operator can type is kept")
        << "<INPUTRENAME></INPUTRENAME>" << "<INPUTRENAME>" + QString(kMaxInputNameLength, 'n') + "</INPUTRENAME>"
        << QStringList{"InputPortCfg[2].InputRename=\"" + QString(kMaxInputNameLength, 'n') + "\""};
    QTest::newRow("a longer name is cut to that length")
        << "<INPUTRENAME></INPUTRENAME>"
        << "<INPUTRENAME>" + QString(kMaxInputNameLength, 'n') + "tail</INPUTRENAME>"
        << QStringList{"InputPortCfg[2].InputRename=\"" + QString(kMaxInputNameLength, 'n') + "\""};
    QTest::newRow("a name is not cut through a surrogate pair")
        << "<INPUTRENAME></INPUTRENAME>"
        << "<INPUTRENAME>" + QString(kMaxInputNameLength - 1, 'n') + "\U0001F3A5</INPUTRENAME>"
        << QStringList{"InputPortCfg[2].InputRename=\"" + QString(kMaxInputNameLength - 1, 'n') + "\""};
    QTest::newRow("unknown elements and comments are passed over")
        << "<ALLCONFG>" << "<!-- by hand --><EXTRA><X>1</X></EXTRA><ALLCONFG><NEWLEAF>abc</NEWLEAF>"
        << QStringList{};
    QTest::newRow("a repeated leaf: the first counts")
        << "<BRIGHTLEVEL>9</BRIGHTLEVEL>" << "<BRIGHTLEVEL>3</BRIGHTLEVEL><BRIGHTLEVEL>4</BRIGHTLEVEL>"
        << QStringList{"B_BrightLevel=3"};
}

void TestProjectFile::loadingRules()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, changed);

    const QByteArray known = knownDocument();
    QByteArray edited = known;
    QVERIFY2(edited.contains(from.toUtf8()), qPrintable(from));
    if (!from.startsWith(QLatin1Char('<')))
        edited.replace(from.toUtf8(), to.toUtf8());
    else
        edited.replace(edited.indexOf(from.toUtf8()), from.toUtf8().size(), to.toUtf8());
    const QString file = path(QStringLiteral("edited.KPro"));
    QVERIFY(writeAll(file, edited));

    // Every field of the record before the load is 7 (numbers) or "old" (texts);
    // the device reports a signal on every input.
    MachineData before;
    fields::eachField(before, [](const QString&, auto& v, Kind, int) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>)
            v = QStringLiteral("old");
        else
            v = 7;
    });
    for (int i = 0; i < kInputSlotCount; ++i)
        before.InputPortCfg[i].B_InputPortExist = 1;
    MachineData plain = before;
    QVERIFY(ProjectFile::Load(plain, path(QStringLiteral("known.KPro"))));
    MachineData got = before;
    const ProjectFileResult r = ProjectFile::Load(got, file);
    QVERIFY2(r.ok, qPrintable(r.message));

    const QVector<Field> fp = fields::fieldsOf(plain);
    const QVector<Field> fg = fields::fieldsOf(got);
    QStringList diff;
    for (int k = 0; k < fg.size(); ++k)
        if (fg[k].value != fp[k].value)
            diff << fg[k].name + "=" + fg[k].value;
    QCOMPARE(diff, changed);
}

void TestProjectFile::damagedFilesAreRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("element"); // first bad element named in the message ("" for none)

    QTest::newRow("truncated") << "<LOGOCONFIG>" << "<LOGOCONFIG><LOGO0><HS>1" << "HS";
    QTest::newRow("wrong nesting") << "<BRIGHTLEVEL>9</BRIGHTLEVEL>" << "<BRIGHTLEVEL>9<GENLOCK></BRIGHTLEVEL>"
                                   << "GENLOCK";
    QTest::newRow("elements inside a leaf") << "<BRIGHTLEVEL>9</BRIGHTLEVEL>"
                                            << "<BRIGHTLEVEL><X>9</X></BRIGHTLEVEL>" << "ALLCONFG/BRIGHTLEVEL";
    QTest::newRow("a value where a section belongs")
        << "<AUXINPUT2>\n        <AUXINPUTENUM>8</AUXINPUTENUM>\n    </AUXINPUT2>" << "<AUXINPUT2>8</AUXINPUT2>"
        << "AUXINPUT2";
    QTest::newRow("300 in an 8-bit field") << "<BRIGHTLEVEL>9</BRIGHTLEVEL>" << "<BRIGHTLEVEL>300</BRIGHTLEVEL>"
                                           << "ALLCONFG/BRIGHTLEVEL";
    QTest::newRow("text in a number field") << "<GENLOCK>2</GENLOCK>" << "<GENLOCK>two</GENLOCK>"
                                            << "ALLCONFG/GENLOCK";
    QTest::newRow("empty number") << "<GENLOCK>2</GENLOCK>" << "<GENLOCK></GENLOCK>" << "ALLCONFG/GENLOCK";
    QTest::newRow("hexadecimal") << "<GENLOCK>2</GENLOCK>" << "<GENLOCK>0x2</GENLOCK>" << "ALLCONFG/GENLOCK";
    QTest::newRow("exponent") << "<GENLOCK>2</GENLOCK>" << "<GENLOCK>2e0</GENLOCK>" << "ALLCONFG/GENLOCK";
    QTest::newRow("two numbers") << "<GENLOCK>2</GENLOCK>" << "<GENLOCK>1 2</GENLOCK>" << "ALLCONFG/GENLOCK";
    QTest::newRow("-1 in a 16-bit field") << "<VBP>36</VBP>" << "<VBP>-1</VBP>" << "OUTPUTCFG/RESOCFGPGM/VBP";
    QTest::newRow("70000 in a 16-bit field")
        << "<LAYERHS>0</LAYERHS>" << "<LAYERHS>70000</LAYERHS>" << "LAYERCFG0/MOSAICLAYER0/LAYERHS";
    QTest::newRow("2^32 in a 32-bit field") << "<TAKEMODE>2</TAKEMODE>" << "<TAKEMODE>4294967296</TAKEMODE>"
                                            << "ALLCONFG/TAKEMODE";
    QTest::newRow("below -2^31 in a 32-bit field")
        << "<TAKEMODE>2</TAKEMODE>" << "<TAKEMODE>-2147483649</TAKEMODE>" << "ALLCONFG/TAKEMODE";
    QTest::newRow("huge number") << "<HUE>0</HUE>" << "<HUE>123456789012345678901234567890</HUE>"
                                 << "LAYERCFG0/MOSAICLAYER0/HUE";
    QTest::newRow("bad value in the crop of an input without signal")
        << "<INPUTCROPCFG4>" << "<INPUTCROPCFG3><PORTTYPE>x</PORTTYPE></INPUTCROPCFG3><INPUTCROPCFG4>"
        << "INPUTCROPCFG3/PORTTYPE";
    QTest::newRow("bad value late in the file")
        << "<VACT>180</VACT>" << "<VACT>-180</VACT>" << "LOGOCONFIG/LOGO1/VACT";
    QTest::newRow("entity declaration")
        << "<PROJECTDATA>" << "<!DOCTYPE PROJECTDATA [<!ENTITY b \"5\">]>\n<PROJECTDATA>" << "";
    QTest::newRow("nested entities")
        << "<PROJECTDATA>"
        << "<!DOCTYPE PROJECTDATA [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
           "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>\n<PROJECTDATA>"
        << "";
    QTest::newRow("external entity")
        << "<PROJECTDATA>" << "<!DOCTYPE PROJECTDATA [<!ENTITY e SYSTEM \"/etc/passwd\">]>\n<PROJECTDATA>" << "";
    QTest::newRow("a document of another kind")
        << "" << "<html><body>not a project</body></html>\n" << "html";
    QTest::newRow("a project under a root of another name") << "PROJECTDATA>" << "OTHERROOT>" << "OTHERROOT";
    QTest::newRow("undeclared entity") << "<INPUTRENAME></INPUTRENAME>" << "<INPUTRENAME>&e;</INPUTRENAME>"
                                       << "INPUTRENAME";
}

void TestProjectFile::damagedFilesAreRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, element);

    QByteArray doc = knownDocument();
    if (from.isEmpty()) {
        doc = to.toUtf8(); // a document of its own
    } else if (!from.startsWith(QLatin1Char('<'))) {
        QVERIFY2(doc.contains(from.toUtf8()), qPrintable(from));
        doc.replace(from.toUtf8(), to.toUtf8());
    } else {
        QVERIFY2(doc.contains(from.toUtf8()), qPrintable(from));
        const int at = doc.indexOf(from.toUtf8());
        doc.replace(at, from.toUtf8().size(), to.toUtf8());
    }
    if (QByteArray(QTest::currentDataTag()) == "truncated")
        doc.truncate(doc.indexOf(to.toUtf8()) + to.toUtf8().size());
    const QString file = path(QStringLiteral("damaged.KPro"));
    QVERIFY(writeAll(file, doc));

    MachineData record;
    fields::fillAll(record, 3);
    const MachineData before = record;
    LogCapture log;
    const ProjectFileResult r = ProjectFile::Load(record, file);
    QVERIFY(!r.ok);
    QCOMPARE(r.element, element);
    // The operator reads the file and the element; the log has the element's path.
    QVERIFY2(r.message.contains(QDir::toNativeSeparators(file)), qPrintable(r.message));
    QVERIFY2(r.message.contains(element.section('/', -1)), qPrintable(r.message));
    const QString logged = log.lines().join('\n');
    QVERIFY2(logged.contains(QDir::toNativeSeparators(file)) && logged.contains(element), qPrintable(logged));
    const QStringList diff = differences(record, before);
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join('\n')));
    QCOMPARE(readAll(file), doc);
}

void TestProjectFile::messagesQuoteNamesAsTheyAre_data()
{
    // Names as a browser or a mail program leaves them, or as anyone may type
    // them: every message and log line that names the file (or quotes a value
    // read from it) shows it as it is, "%" and all, whatever follows it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    const QStringList kinds = {
        QStringLiteral("damaged"),             // before any element
        QStringLiteral("cut short"),           // the document ends early
        QStringLiteral("damaged at a value"),  // a leaf holds the name where a number belongs
        QStringLiteral("too large"),
        QStringLiteral("missing"),
        QStringLiteral("a folder"),
        QStringLiteral("not saved"),           // its folder is missing
        QStringLiteral("appeared meanwhile"),  // not written over
        QStringLiteral("written, disk error"), // the folder's sync fails after the new name
        QStringLiteral("refused, not saved"),  // leaving: the session could not load it
        QStringLiteral("settings file"),       // its folder cannot be made
    };
    const QStringList names = {QStringLiteral("%1"),  QStringLiteral("%20"), QStringLiteral("%2B"),
                               QStringLiteral("%L1"), QStringLiteral("%%"),  QStringLiteral("Show%20Final%2B2026"),
                               QStringLiteral("%1%2%3%4%5%6%7%8%9")};
    for (const QString& kind : kinds)
        for (const QString& name : names)
            QTest::addRow("%s: %s", qPrintable(kind), qPrintable(name)) << kind << name;
}

void TestProjectFile::messagesQuoteNamesAsTheyAre()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    const QString folder = path(QStringLiteral("Show") + name);
    QVERIFY(QDir().mkpath(folder));
    QString file = folder + QStringLiteral("/p") + name + QStringLiteral(".KPro");
    const QByteArray whole = knownDocument();
    MachineData record = knownRecord();

    LogCapture log;
    ProjectFileResult r;
    QString said; // the whole message expected; else what it starts with
    QString starts;
    if (kind == QLatin1String("damaged")) {
        QByteArray doc = whole;
        doc.replace("<PROJECTDATA>", "<!DOCTYPE PROJECTDATA [<!ENTITY b \"5\">]>\n<PROJECTDATA>");
        QVERIFY(writeAll(file, doc));
        r = ProjectFile::Load(record, file);
        const QString head = QStringLiteral("\"%1\" is damaged (line 2)").arg(QDir::toNativeSeparators(file));
        starts = head + QStringLiteral(": ");
        QCOMPARE(r.brief, head + QLatin1Char('.'));
    } else if (kind == QLatin1String("cut short")) {
        const QByteArray cut = whole.left(whole.indexOf("<LOGOCONFIG>"));
        QVERIFY(writeAll(file, cut));
        r = ProjectFile::Load(record, file);
        said = QStringLiteral("\"%1\" is damaged at PROJECTDATA (line %2): Premature end of document. Nothing was "
                              "loaded.")
                   .arg(QDir::toNativeSeparators(file), QString::number(cut.count('\n') + 1));
    } else if (kind == QLatin1String("damaged at a value")) {
        QByteArray doc = whole;
        const QByteArray leaf = "<BRIGHTLEVEL>9</BRIGHTLEVEL>";
        const int line = doc.left(doc.indexOf(leaf)).count('\n') + 1;
        doc.replace(leaf, "<BRIGHTLEVEL>" + name.toUtf8() + "</BRIGHTLEVEL>");
        QVERIFY(writeAll(file, doc));
        r = ProjectFile::Load(record, file);
        said = QStringLiteral("\"%1\" is damaged at BRIGHTLEVEL (line %2): \"%3\" is not a number. Nothing was loaded.")
                   .arg(QDir::toNativeSeparators(file), QString::number(line),
                        name.size() <= 12 ? name : name.left(11) + QChar(0x2026));
    } else if (kind == QLatin1String("too large")) {
        const QByteArray big = whole + QByteArray(int(ProjectFile::kMaxFileSize) + 1 - whole.size(), ' ');
        QVERIFY(writeAll(file, big));
        r = ProjectFile::Load(record, file);
        said = QStringLiteral("\"%1\" is too large for a project (%2 bytes). Nothing was loaded.")
                   .arg(QDir::toNativeSeparators(file), QString::number(big.size()));
    } else if (kind == QLatin1String("missing")) {
        r = ProjectFile::Load(record, file);
        QVERIFY(r.notFound);
        starts = QStringLiteral("\"%1\" cannot be opened: ").arg(QDir::toNativeSeparators(file));
    } else if (kind == QLatin1String("a folder")) {
        QVERIFY(QDir().mkpath(file));
        r = ProjectFile::Load(record, file);
        said = QStringLiteral("\"%1\" is not a regular file (a folder). Nothing was loaded.")
                   .arg(QDir::toNativeSeparators(file));
    } else if (kind == QLatin1String("not saved")) {
        file = folder + QStringLiteral("/gone") + name + QStringLiteral("/p.KPro");
        r = ProjectFile::Save(record, file);
        starts = QStringLiteral("\"%1\" could not be saved: ").arg(QDir::toNativeSeparators(file));
    } else if (kind == QLatin1String("appeared meanwhile")) {
        QVERIFY(writeAll(file, whole));
        XmlReader xml;
        r = ProjectFile::Save(xml, record, file, FileContent());
        said = QStringLiteral("\"%1\" was not saved: a file appeared there meanwhile")
                   .arg(QDir::toNativeSeparators(file));
    } else if (kind == QLatin1String("written, disk error")) {
        FAULTIO_REQUIRE_LOADED();
        POSIX_FILES_REQUIRED();
        faultio::FsyncFault fault(QFileInfo(folder).canonicalFilePath());
        r = ProjectFile::Save(record, file);
        QCOMPARE(r.outcome, SaveOutcome::WrittenDiskError);
        said = QStringLiteral("\"%1\" was written, but the disk reported an error: Input/output error")
                   .arg(QDir::toNativeSeparators(file));
    } else if (kind == QLatin1String("refused, not saved")) {
        QVERIFY(writeAll(file, whole.left(whole.size() / 2)));
        CurrentProject session;
        XmlReader xml;
        QVERIFY(!session.Open(xml, record, file).ok);
        r = session.SaveBack(xml, record);
        said = QStringLiteral("\"%1\" could not be loaded, so it was not saved").arg(QDir::toNativeSeparators(file));
    } else if (kind == QLatin1String("settings file")) {
        if (Platform::kSettingsBesideProgram)
            QSKIP("the settings file of this build lies beside the program, not in a home of the test's");
        // A home whose "Documents" is a file: the settings folder cannot be made.
        const QString home = folder + QStringLiteral("/home") + name;
        QVERIFY(QDir().mkpath(home));
        QVERIFY(writeAll(home + QStringLiteral("/Documents"), "not a folder"));
        qputenv("HOME", QFile::encodeName(home));
        file = SettingsFilePath();
        r = asSave(SetCurProjectFile(path(QStringLiteral("a.KPro"))));
        qputenv("HOME", QFile::encodeName(_home));
        said = QStringLiteral("The settings file \"%1\" could not be saved: the folder cannot be made.")
                   .arg(QDir::toNativeSeparators(file));
    } else {
        QFAIL(qPrintable(kind));
    }

    const QString shown = QDir::toNativeSeparators(file);
    QVERIFY(!r.ok);
    if (!said.isEmpty())
        QCOMPARE(r.message, said);
    else
        QVERIFY2(r.message.startsWith(starts) && r.message.size() > starts.size(), qPrintable(r.message));
    for (const QString& wording : r.wordings())
        QVERIFY2(wording.contains('"' + shown + '"'), qPrintable(wording));
    // Every log line about the file names it as it is, and says all it means
    // to: nothing of a message is left waiting for an argument.
    const QStringList lines = log.lines().filter(QDir::toNativeSeparators(_dir->path()));
    QVERIFY2(!lines.isEmpty(), qPrintable(log.lines().join('\n')));
    for (QString line : lines) {
        QVERIFY2(line.contains(shown), qPrintable(line));
        line.remove(shown).remove(name).remove(name.left(11));
        QVERIFY2(!line.contains(QLatin1Char('%')), qPrintable(lines.join('\n')));
    }
}

void TestProjectFile::pathsThatAreNoProjectFile()
{
    MachineData record;
    fields::fillAll(record, 4);
    const MachineData before = record;

    // A file of 100 MB is refused unread.
    const QString big = path(QStringLiteral("big.KPro"));
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(100LL * 1024 * 1024));
    }
    const struct {
        QString path;
        const char* says;
    } cases[] = {
        {big, "too large"},
        {_dir->path(), "folder"},
        {path(QStringLiteral("missing.KPro")), "cannot be opened"},
        {QStringLiteral("/dev/zero"), KOV_POSIX_FILES ? "not a regular file (a device)" : "not a regular file"},
        {QString(), "No project file"},
    };
    for (const auto& c : cases) {
        const ProjectFileResult r = ProjectFile::Load(record, c.path);
        QVERIFY2(!r.ok, qPrintable(c.path));
        QVERIFY2(r.message.contains(QLatin1String(c.says)), qPrintable(r.message));
        QVERIFY2(r.message.contains(QDir::toNativeSeparators(c.path)), qPrintable(r.message));
    }
    QVERIFY(differences(record, before).isEmpty());
    QCOMPARE(QFileInfo(big).size(), 100LL * 1024 * 1024);
}

void TestProjectFile::otherEncodingsLoad_data()
{
    // A project written by another tool: the reader decodes what the file
    // declares. "\u010D" is 0D 01 in UTF-16LE and 01 0D in UTF-16BE.
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<bool>("crlf");
    QTest::newRow("UTF-16LE") << "UTF-16" << false << false;
    QTest::newRow("UTF-16BE") << "UTF-16" << true << false;
    QTest::newRow("UTF-16LE, CR LF line ends") << "UTF-16" << false << true;
    QTest::newRow("UTF-8, CR LF line ends") << "UTF-8" << false << true;
}

void TestProjectFile::otherEncodingsLoad()
{
    QFETCH(QString, encoding);
    QFETCH(bool, bigEndian);
    QFETCH(bool, crlf);

    const QString name = QStringLiteral("Kamera \u010D\u010D \u0D05");
    QString text = QString::fromUtf8(knownDocument());
    QVERIFY(text.contains("<INPUTRENAME></INPUTRENAME>"));
    text.replace(text.indexOf("<INPUTRENAME></INPUTRENAME>"), 27, "<INPUTRENAME>" + name + "</INPUTRENAME>");
    text.replace("encoding=\"UTF-8\"", "encoding=\"" + encoding + "\"");
    if (crlf)
        text.replace("\n", "\r\n");
    QByteArray bytes;
    if (encoding == "UTF-8") {
        bytes = text.toUtf8();
    } else {
        text.prepend(QChar(0xFEFF));
        for (const QChar c : qAsConst(text)) {
            const char hi = char(c.unicode() >> 8);
            const char lo = char(c.unicode() & 0xFF);
            bytes += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
        }
        QVERIFY(bytes.contains('\r')); // the byte that text mode would drop
    }
    const QString file = path(QStringLiteral("other.KPro"));
    QVERIFY(writeAll(file, bytes));

    MachineData want;
    fields::fillAll(want, 5);
    MachineData got = want;
    QVERIFY(ProjectFile::Load(want, path(QStringLiteral("known.KPro"))));
    want.InputPortCfg[2].InputRename = name;
    const ProjectFileResult r = ProjectFile::Load(got, file);
    QVERIFY2(r.ok, qPrintable(r.message));
    const QStringList diff = differences(got, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join('\n')));
}

void TestProjectFile::longNameIsCutWithALogLine()
{
    // Names of a million characters made every click on the input tiles slow.
    QByteArray doc = knownDocument();
    const int at = doc.indexOf("<INPUTRENAME></INPUTRENAME>");
    QVERIFY(at > 0);
    doc.insert(at + int(qstrlen("<INPUTRENAME>")), QByteArray(1000000, 'm'));
    const QString file = path(QStringLiteral("long.KPro"));
    QVERIFY(writeAll(file, doc));

    LogCapture log;
    MachineData record;
    ApplyMachineDefaults(&record);
    const ProjectFileResult r = ProjectFile::Load(record, file);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(record.InputPortCfg[2].InputRename, QString(kMaxInputNameLength, 'm'));
    QCOMPARE(record.InputPortCfg[0].InputRename, knownRecord().InputPortCfg[0].InputRename);
    QCOMPARE(log.countContaining(QStringLiteral("the name of input 3 has 1000000 characters")), 1);
}

void TestProjectFile::failedSaveKeepsTheOldFile()
{
    const MachineData known = knownRecord();

    // Places a file cannot be written.
    for (const QString& where : {_dir->path(), path(QStringLiteral("no/such/folder/p.KPro")), QString()}) {
        const ProjectFileResult r = ProjectFile::Save(known, where);
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(QDir::toNativeSeparators(where)), qPrintable(r.message));
    }

    // A save that fails half-way (the disk takes no more than 2 kB): the
    // earlier file stays whole and nothing else is left beside it.
    const QString file = path(QStringLiteral("keep.KPro"));
    const QByteArray old = "<PROJECTDATA><ALLCONFG><BRIGHTLEVEL>3</BRIGHTLEVEL></ALLCONFG></PROJECTDATA>\n";
    QVERIFY(writeAll(file, old));
    ProjectFileResult r;
    QVERIFY(withSmallDisk([&] { r = ProjectFile::Save(known, file); }));
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(QDir::toNativeSeparators(file)), qPrintable(r.message));
    QCOMPARE(readAll(file), old);
    QCOMPARE(QDir(_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.KPro")});

    // With room again the save goes through.
    QVERIFY(ProjectFile::Save(known, file));
    QCOMPARE(readAll(file), knownDocument());
}

void TestProjectFile::saveWhereNoNewFileCanBeMade()
{
    // The file is written in place when no temporary file can be made beside it.
    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/p.KPro");
    QVERIFY(writeAll(file, QByteArray(200000, 'o'))); // longer than the project: no trace may stay
    const MachineData known = knownRecord();
    NoNewFilesIn locked(folder, {file}, {_dir->path()});
    if (!locked.refusesNewFiles())
        QSKIP("a folder that refuses new files cannot be arranged here");

    ProjectFileResult r;
    locked.run([&] { r = ProjectFile::Save(known, file); });
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(readAll(file), knownDocument());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("p.KPro")});

    // Every failure there is still reported: a file that is not there yet...
    const QString missing = folder + QStringLiteral("/new.KPro");
    locked.run([&] { r = ProjectFile::Save(known, missing); });
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(QDir::toNativeSeparators(missing)), qPrintable(r.message));
    QVERIFY(!QFileInfo::exists(missing));

    // ...and a write that fails half-way (the disk takes no more than 2 kB):
    // the earlier content is put back, all of it.
    const QByteArray earlier(200000, 'o');
    QVERIFY(writeAll(file, earlier));
    QVERIFY(withSmallDisk([&] { locked.run([&] { r = ProjectFile::Save(known, file); }); }));
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(QDir::toNativeSeparators(file)), qPrintable(r.message));
    QVERIFY(readAll(file) == earlier);

    if (Platform::kSettingsBesideProgram)
        return; // the program's folder is not this test's to lock
    // The settings file, in a Documents folder that takes no new file.
    removeSettings();
    QVERIFY(SetCurProjectFile(QStringLiteral("/p/old.KPro")));
    {
        NoNewFilesIn documents(settingsFolder(), {SettingsFilePath()}, {_home});
        documents.run([&] { r = asSave(SetCurProjectFile(file)); });
    }
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(GetCurProjectFile(), file);
    removeSettings();
}

QString TestProjectFile::settingsFolder() const
{
    return Platform::kSettingsBesideProgram ? QCoreApplication::applicationDirPath()
                                            : _home + QStringLiteral("/Documents");
}

void TestProjectFile::removeSettings()
{
    if (Platform::kSettingsBesideProgram) {
        QFile::remove(SettingsFilePath());
        QDir(SettingsFilePath()).removeRecursively();
    } else {
        QDir(settingsFolder()).removeRecursively();
        QFile::remove(settingsFolder());
    }
}

void TestProjectFile::settingsFile()
{
    removeSettings();
    QCOMPARE(SettingsFilePath(), settingsFolder() + QStringLiteral("/Config417.xml"));

    // No settings file: no current project, and (no PRO.xml beside the
    // program) nothing to open at start-up.
    QCOMPARE(GetCurProjectFile(), QString());
    QCOMPARE(DefaultProjectToOpen(), QString());
    QCOMPARE(DefaultProjectFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/PRO.xml"));

    // Writing it makes its folder when that is missing.
    const QString project = path(QStringLiteral("A & B <1>.KPro"));
    const SettingsFileWrite r = SetCurProjectFile(project);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(readAll(SettingsFilePath()),
             "<PROJECTPATH>" + project.toUtf8().replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
                 + "</PROJECTPATH>\n");
    QCOMPARE(GetCurProjectFile(), project);

    // Named but missing: the session holds it, found missing. Once it
    // exists, it is loaded.
    CurrentProject session;
    XmlReader xml;
    MachineData record;
    QVERIFY(session.Open(xml, record, GetCurProjectFile()).notFound);
    QCOMPARE(session.path(), project);
    QVERIFY(ProjectFile::Save(knownRecord(), project));
    QVERIFY(session.Open(xml, record, GetCurProjectFile()).ok);
    QCOMPARE(int(record.B_BrightLevel), int(knownRecord().B_BrightLevel));

    // A settings file without the element, or damaged: no current project.
    QVERIFY(writeAll(SettingsFilePath(), "<OTHER>x</OTHER>\n"));
    QCOMPARE(GetCurProjectFile(), QString());
    QVERIFY(writeAll(SettingsFilePath(), "<PROJECTPATH>/a"));
    QCOMPARE(GetCurProjectFile(), QString());
    removeSettings();
}

void TestProjectFile::settingsFileThatCannotBeWritten()
{
    removeSettings();
    // The settings file's place is taken by a folder.
    QVERIFY(QDir().mkpath(SettingsFilePath()));
    SettingsFileWrite r = SetCurProjectFile(QStringLiteral("/p/a.KPro"));
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(QDir::toNativeSeparators(SettingsFilePath())), qPrintable(r.message));
    QVERIFY(QFileInfo(SettingsFilePath()).isDir());
    removeSettings();
    if (Platform::kSettingsBesideProgram)
        return;

    // "Documents" is a file: the folder cannot be made.
    const QString docs = settingsFolder();
    QVERIFY(writeAll(docs, "not a folder"));
    r = SetCurProjectFile(QStringLiteral("/p/a.KPro"));
    QVERIFY(!r.ok);
    QVERIFY(!r.message.isEmpty());
    QCOMPARE(readAll(docs), QByteArray("not a folder"));
    removeSettings();
}

void TestProjectFile::settingsFileSizeBound()
{
    // The settings file names one project: a file much larger than any path
    // is not read (one of 60 MB held the window back for 22 s).
    removeSettings();
    const QString project = path(QStringLiteral("a.KPro"));
    QVERIFY(SetCurProjectFile(project));
    QByteArray bytes = readAll(SettingsFilePath());
    bytes += QByteArray(int(kMaxSettingsFileSize) - bytes.size(), ' ');
    QVERIFY(writeAll(SettingsFilePath(), bytes));

    LogCapture log;
    QCOMPARE(GetCurProjectFile(), project);
    QCOMPARE(log.countContaining(QStringLiteral("settings file")), 0);

    QVERIFY(writeAll(SettingsFilePath(), bytes + ' '));
    QCOMPARE(GetCurProjectFile(), QString());
    QCOMPARE(log.countContaining(QStringLiteral("not read")), 1);
    QVERIFY2(log.lines().join('\n').contains(QDir::toNativeSeparators(SettingsFilePath())),
             qPrintable(log.lines().join('\n')));
    QCOMPARE(readAll(SettingsFilePath()).size(), bytes.size() + 1);
    removeSettings();
}

void TestProjectFile::saveThatRunsOutOfRoom_data()
{
    // The disk takes no more than `room` bytes of a file, and the document is
    // larger: the save fails at the first write, at a 16 kB boundary (where a
    // buffered writer flushes), or in its last bytes. With room for exactly
    // the document it goes through.
    QTest::addColumn<bool>("inPlace"); // no new file can be made in the folder
    QTest::addColumn<int>("room");     // bytes; -1: the document's size less one, 0: the document's size
    for (const bool inPlace : {false, true}) {
        const char* how = inPlace ? "written in place" : "new file";
        QTest::addRow("%s: first bytes", how) << inPlace << 2048;
        QTest::addRow("%s: at a 16 kB boundary", how) << inPlace << 16384;
        QTest::addRow("%s: last byte", how) << inPlace << -1;
        QTest::addRow("%s: room for all of it", how) << inPlace << 0;
    }
}

void TestProjectFile::saveThatRunsOutOfRoom()
{
    QFETCH(bool, inPlace);
    QFETCH(int, room);

    const QByteArray document = knownDocument();
    QVERIFY(document.size() > 16384 + 1024);
    const qint64 limit = room > 0 ? room : document.size() + room;
    const bool fits = limit >= document.size();

    const QString folder = path(QStringLiteral("shows"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/show.KPro");
    MachineData other;
    fields::fillAll(other, 9);
    QVERIFY(ProjectFile::Save(other, file));
    const QByteArray before = readAll(file);
    QVERIFY(before != document);

    std::unique_ptr<NoNewFilesIn> locked;
    if (inPlace) {
        locked = std::make_unique<NoNewFilesIn>(folder, QStringList{file}, QStringList{_dir->path()});
        if (!locked->refusesNewFiles())
            QSKIP("a folder that refuses new files cannot be arranged here");
    }
    ProjectFileResult r;
    const auto save = [&] { r = ProjectFile::Save(knownRecord(), file); };
    QVERIFY(withFileSizeLimit(limit, [&] {
        if (locked)
            locked->run(save);
        else
            save();
    }));
    locked.reset();

    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("show.KPro")});
    if (fits) {
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(readAll(file), document);
        return;
    }
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(QDir::toNativeSeparators(file)), qPrintable(r.message));
    QVERIFY2(r.message.contains(QLatin1String("could not be saved")), qPrintable(r.message));
    QVERIFY(readAll(file) == before); // byte for byte the earlier project
}

void TestProjectFile::saveOnAFullDisk()
{
    // A real disk of 64 kB that fills up: however little room is left, the
    // project on it stays whole, and nothing else is left beside it.
    SmallDisk disk(64 * 1024);
    if (!disk.ok())
        QSKIP(qPrintable("no small disk here: " + disk.why()));
    const QString file = disk.filePath(QStringLiteral("show.KPro"));
    MachineData earlier;
    fields::fillAll(earlier, 11);
    QVERIFY(ProjectFile::Save(earlier, file));
    const QByteArray before = readAll(file);
    const QByteArray document = knownDocument();

    for (const qint64 leave : {qint64(0), qint64(4096), qint64(16384)}) {
        QVERIFY(disk.fillLeaving(leave));
        const ProjectFileResult r = ProjectFile::Save(knownRecord(), file);
        QVERIFY2(!r.ok, qPrintable(QStringLiteral("saved with %1 bytes free").arg(leave)));
        QVERIFY2(r.message.contains(QLatin1String("No space left on device")), qPrintable(r.message));
        QVERIFY(readAll(file) == before);
        QCOMPARE(disk.freeBytes(), leave);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("filler"), QStringLiteral("show.KPro")}));
    }

    // Written in place (a folder that takes no new file), the room is
    // reserved first: a disk without it leaves the file as it was.
    const QString folder = disk.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString small = folder + QStringLiteral("/small.KPro");
    QVERIFY(writeAll(small, "<PROJECTDATA><ALLCONFG><BRIGHTLEVEL>3</BRIGHTLEVEL></ALLCONFG></PROJECTDATA>\n"));
    const QByteArray smallBefore = readAll(small);
    {
        NoNewFilesIn locked(folder, {small}, {disk.path()});
        QVERIFY(locked.refusesNewFiles());
        QVERIFY(disk.fillLeaving(8192));
        ProjectFileResult r;
        locked.run([&] { r = ProjectFile::Save(knownRecord(), small); });
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(QDir::toNativeSeparators(small)), qPrintable(r.message));
        QVERIFY(readAll(small) == smallBefore);

        disk.unfill();
        locked.run([&] { r = ProjectFile::Save(knownRecord(), small); });
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(readAll(small), document);
    }

    // With room again the save goes through.
    disk.unfill();
    QVERIFY(ProjectFile::Save(knownRecord(), file));
    QCOMPARE(readAll(file), document);
}

void TestProjectFile::pathsThatHoldNoProject_data()
{
    // Places that a settings file (or a hand) may name but that hold no
    // project: each is refused when loaded, never replaced by a save, and
    // stays what it was.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says"); // in the refusals of the load and of the save
    QTest::newRow("FIFO") << nofile::kFifo << "FIFO";
    QTest::newRow("device node") << nofile::kDevice << "device";
    QTest::newRow("symbolic link loop") << nofile::kLoop << "loop of symbolic links";
    QTest::newRow("symbolic link to a device") << nofile::kLinkToDevice << "device";
    QTest::newRow("symbolic link to nothing") << nofile::kDangling << "symbolic link to nothing";
    QTest::newRow("folder") << nofile::kFolder << "folder";
    QTest::newRow("the settings file") << "settings" << "settings file";
    QTest::newRow("a link to the settings file") << "link to settings" << "settings file";
}

void TestProjectFile::pathsThatHoldNoProject()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);
    says = kindSaid(says);

    QString where = path(QStringLiteral("show.KPro"));
    removeSettings();
    QVERIFY(SetCurProjectFile(path(QStringLiteral("current.KPro"))));
    if (kind == QLatin1String("settings")) {
        where = SettingsFilePath();
    } else if (kind == QLatin1String("link to settings")) {
        QVERIFY(QFile::link(SettingsFilePath(), where));
    } else {
        QString why;
        if (!nofile::makeNode(kind, where, &why)) {
            if (why.contains(QLatin1String("root")))
                QSKIP(qPrintable(why));
            QFAIL(qPrintable(why));
        }
    }
    const QByteArray name = QFile::encodeName(where);
    struct stat before {};
    QVERIFY(::lstat(name.constData(), &before) == 0);
    const QString linkTarget = QFileInfo(where).symLinkTarget();
    const QByteArray settings = readAll(SettingsFilePath());

    MachineData record;
    fields::fillAll(record, 4);
    const MachineData unchanged = record;
    const ProjectFileResult loaded = ProjectFile::Load(record, where);
    QVERIFY(!loaded.ok);
    QVERIFY(loaded.notProjectPath);
    QVERIFY2(loaded.message.contains(says), qPrintable(loaded.message));
    QVERIFY2(loaded.message.contains(QDir::toNativeSeparators(where)), qPrintable(loaded.message));
    QVERIFY(differences(record, unchanged).isEmpty());

    const ProjectFileResult saved = ProjectFile::Save(knownRecord(), where);
    QVERIFY(!saved.ok);
    QVERIFY2(saved.message.contains(says), qPrintable(saved.message));

    // Still what it was: the same kind of thing, the same node, the same link,
    // and the settings file as it was.
    struct stat after {};
    QVERIFY(::lstat(name.constData(), &after) == 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(QFileInfo(where).symLinkTarget(), linkTarget);
    QVERIFY(!QFileInfo(nofile::besideOf(where)).isFile()); // what a link leads to, left alone
    QCOMPARE(readAll(SettingsFilePath()), settings);
    removeSettings();
}

void TestProjectFile::settingsFileThatIsNoFile()
{
    // A FIFO where the settings file belongs: read without waiting (no
    // current project, a log line), and never written over.
    removeSettings();
    QVERIFY(QDir().mkpath(QFileInfo(SettingsFilePath()).path()));
    QVERIFY(::mkfifo(QFile::encodeName(SettingsFilePath()).constData(), 0600) == 0);

    LogCapture log;
    QCOMPARE(GetCurProjectFile(), QString());
    QCOMPARE(log.countContaining(QStringLiteral("not a regular file")), 1);
    QVERIFY2(log.lines().join('\n').contains(QDir::toNativeSeparators(SettingsFilePath())),
             qPrintable(log.lines().join('\n')));

    const SettingsFileWrite r = SetCurProjectFile(path(QStringLiteral("show.KPro")));
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(kindSaid(QStringLiteral("FIFO"))), qPrintable(r.message));
    QVERIFY(QFileInfo(SettingsFilePath()).exists() && !QFileInfo(SettingsFilePath()).isFile());
    removeSettings();
}

void TestProjectFile::loadWhileRewrittenInPlace()
{
    // A writer rewrites the project in place, over and over, with another
    // version of the same length, while it is loaded: each load is refused or
    // gives one version whole, never a mix of both; once the writer stops,
    // the load gives its last version.
    //
    // What a reader can promise has one limit: a writer that stalls half-way
    // through one rewrite for longer than the quiet period leaves a mix that
    // stands still like a finished file. A busy machine does that now and
    // then, so the writer times each rewrite, and a mix counts against the
    // reader only when no rewrite that long ran during that load. The file's
    // time stamp comes from the kernel's coarse clock, up to one tick behind
    // the real one the reader compares it with: a rewrite one tick shorter
    // than the quiet period is that long already.
    using Clock = std::chrono::steady_clock;
    MachineData a = knownRecord();
    MachineData b = knownRecord();
    b.B_BrightLevel = 5;                              // first leaf: 9 -> 5
    b.LayerCfg[1].MosaicLayer[2].B_BorderWidth = 100; // in the middle: 200 -> 100
    b.Logo[1].W_Vact = 170;                           // last leaves: 180 -> 170
    const QString fa = path(QStringLiteral("a.KPro"));
    const QString fb = path(QStringLiteral("b.KPro"));
    QVERIFY(ProjectFile::Save(a, fa) && ProjectFile::Save(b, fb));
    const QByteArray docA = readAll(fa);
    const QByteArray docB = readAll(fb);
    QCOMPARE(docA.size(), docB.size());
    MachineData wantA;
    MachineData wantB;
    QVERIFY(ProjectFile::Load(wantA, fa) && ProjectFile::Load(wantB, fb));

    const QString file = path(QStringLiteral("show.KPro"));
    QVERIFY(writeAll(file, docA));
    std::atomic<bool> stop{false};
    std::atomic<unsigned> rewrites{0};
    std::mutex slowLock;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> slow; // rewrites that outlasted the quiet period
    timespec tick {};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0)
        tick = timespec{0, 10000000}; // the coarsest tick of common kernels
    const auto quiet = std::chrono::milliseconds(kWholeFileQuietMs)
        - std::chrono::seconds(tick.tv_sec) - std::chrono::nanoseconds(tick.tv_nsec);
    std::thread writer([&] {
        const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CLOEXEC);
        while (fd >= 0 && !stop) {
            const QByteArray& doc = rewrites % 2 ? docA : docB;
            const Clock::time_point start = Clock::now();
            ::pwrite(fd, doc.constData(), size_t(doc.size()), 0);
            const Clock::time_point end = Clock::now();
            if (end - start >= quiet) {
                std::lock_guard<std::mutex> hold(slowLock);
                slow.emplace_back(start, end);
            }
            ++rewrites;
        }
        if (fd >= 0)
            ::close(fd);
    });
    QVERIFY(waitUntil([&] { return rewrites > 0; }, kDeadlineMs));
    struct Mix {
        Clock::time_point from, to;
        QString what;
    };
    std::vector<Mix> mixes;
    for (int i = 0; i < 20; ++i) {
        MachineData got;
        const Clock::time_point from = Clock::now();
        const ProjectFileResult r = ProjectFile::Load(got, file);
        const Clock::time_point to = Clock::now();
        if (!r.ok) {
            if (!r.message.contains(QLatin1String("kept changing")))
                mixes.push_back({from, to, r.message}); // a mix that does not parse
        } else if (!differences(got, wantA).isEmpty() && !differences(got, wantB).isEmpty()) {
            mixes.push_back({from, to, differences(got, wantA).join(QStringLiteral(", "))});
        }
    }
    stop = true;
    writer.join();
    for (const Mix& mix : mixes) {
        const bool stalledWriter = std::any_of(slow.begin(), slow.end(), [&](const auto& w) {
            return w.first < mix.to && w.second > mix.from;
        });
        if (stalledWriter)
            qInfo("a mix beside a rewrite that stalled longer than %d ms, which no reader can tell: %s",
                  kWholeFileQuietMs, qPrintable(mix.what));
        else
            QFAIL(qPrintable("a mix while every rewrite was quick: " + mix.what));
    }

    MachineData got;
    const ProjectFileResult r = ProjectFile::Load(got, file);
    QVERIFY2(r.ok, qPrintable(r.message));
    QVERIFY(differences(got, rewrites % 2 ? wantB : wantA).isEmpty());
}

void TestProjectFile::saveOnlyOverWhatWasSeen_data()
{
    // What happens to the file between what the program saw (loaded, or
    // found missing) and its save; whether the save then writes; what the
    // message says. The bytes decide, not the file's stamps.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("inPlace"); // the folder takes no new file
    QTest::addColumn<QString>("says"); // empty: saved

    for (bool inPlace : {false, true}) {
        const char* where = inPlace ? ", written in place" : "";
        QTest::addRow("nothing%s", where) << "nothing" << inPlace << "";
        QTest::addRow("the same bytes written again%s", where) << "touched" << inPlace << "";
        QTest::addRow("only its time stamps moved%s", where) << "stamped" << inPlace << "";
        QTest::addRow("rewritten by another program%s", where)
            << "rewritten" << inPlace << "another program changed it meanwhile";
        QTest::addRow("the same size rewritten, its old time stamp put back%s", where)
            << "same size, old stamp" << inPlace << "another program changed it meanwhile";
    }
    // A new file takes the project's place: only where the folder takes one.
    QTest::newRow("an identical copy moved over it") << "identical copy" << false << "";
    QTest::newRow("a newer copy moved over it") << "replaced" << false << "another file replaced it meanwhile";
    QTest::newRow("removed") << "removed" << false << "it was removed meanwhile";
    QTest::newRow("still missing: made") << "still missing" << false << "";
    QTest::newRow("appeared") << "appeared" << false << "a file appeared there meanwhile";
}

void TestProjectFile::saveOnlyOverWhatWasSeen()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, inPlace);
    QFETCH(QString, says);

    const QString folder = path(QStringLiteral("shows"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/show.KPro");
    MachineData session = knownRecord();
    MachineData other = knownRecord();
    other.B_BrightLevel = 4; // one digit, as the session's: the same size
    const QByteArray sameSizeDoc = ProjectFile::Document(other);
    other.InputPortCfg[0].InputRename = QStringLiteral("Another program's");
    const QByteArray otherDoc = ProjectFile::Document(other);

    // What the session saw: the file it loaded, or nothing.
    FileContent seen;
    const bool existed = meanwhile != QLatin1String("appeared") && meanwhile != QLatin1String("still missing");
    if (existed) {
        QVERIFY(ProjectFile::Save(knownRecord(), file));
        MachineData loaded;
        const ProjectFileResult r = ProjectFile::Load(loaded, file);
        QVERIFY2(r.ok, qPrintable(r.message));
        seen = r.read;
        QCOMPARE(seen, FileContent::Of(file));
        QCOMPARE(sameSizeDoc.size(), readAll(file).size());
    }
    QVERIFY(seen.exists() == existed);

    // Another party meanwhile, a moment later (a file's time stamps move
    // once per clock tick of its file system).
    const auto later = [&] {
        QVERIFY(waitUntil([&] {
            QFile probe(path(QStringLiteral("clock")));
            return probe.open(QIODevice::WriteOnly) && probe.write("x") == 1 && probe.flush()
                && QFileInfo(probe.fileName()).lastModified() > QFileInfo(file).lastModified();
        }, kDeadlineMs));
    };
    const auto movedOver = [&](const QByteArray& bytes) {
        const QString copy = path(QStringLiteral("copy.KPro"));
        QVERIFY(writeAll(copy, bytes));
        QVERIFY(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) == 0);
    };
    const QByteArray name = QFile::encodeName(file);
    QByteArray left; // what the other party leaves
    if (meanwhile == QLatin1String("identical copy")) {
        left = readAll(file);
        later();
        movedOver(left);
    } else if (meanwhile == QLatin1String("replaced")) {
        movedOver(otherDoc);
        left = otherDoc;
    } else if (meanwhile == QLatin1String("rewritten")) {
        later();
        QVERIFY(writeAll(file, otherDoc)); // the same file, emptied and written
        left = otherDoc;
    } else if (meanwhile == QLatin1String("same size, old stamp")) {
        struct stat st {};
        QVERIFY(::stat(name.constData(), &st) == 0);
        later();
        QVERIFY(writeAll(file, sameSizeDoc));
        const timespec times[2] = {st.st_atim, st.st_mtim};
        QVERIFY(::utimensat(AT_FDCWD, name.constData(), times, 0) == 0);
        QVERIFY(::stat(name.constData(), &st) == 0 && st.st_size == sameSizeDoc.size());
        left = sameSizeDoc;
    } else if (meanwhile == QLatin1String("touched")) {
        left = readAll(file);
        later();
        QVERIFY(writeAll(file, left));
    } else if (meanwhile == QLatin1String("stamped")) {
        left = readAll(file);
        later();
        QVERIFY(::utimensat(AT_FDCWD, name.constData(), nullptr, 0) == 0);
    } else if (meanwhile == QLatin1String("removed")) {
        QVERIFY(QFile::remove(file));
    } else if (meanwhile == QLatin1String("appeared")) {
        QVERIFY(writeAll(file, otherDoc));
        left = otherDoc;
    }
    const FileVersion before = FileVersion::Of(file);

    session.B_BrightLevel = 7; // the session's own work
    XmlReader xml;
    ProjectFileResult r;
    const auto save = [&] { r = ProjectFile::Save(xml, session, file, seen); };
    if (inPlace) {
        NoNewFilesIn locked(folder, {file}, {_dir->path()});
        if (!locked.refusesNewFiles())
            QSKIP("a folder that refuses new files cannot be arranged here");
        locked.run(save);
    } else {
        save();
    }

    if (says.isEmpty()) {
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.outcome, SaveOutcome::Written);
        QVERIFY(!r.changedMeanwhile);
        QCOMPARE(readAll(file), ProjectFile::Document(session));
        QCOMPARE(r.standing, FileContent::Of(file)); // what the session saw last now
        return;
    }
    QVERIFY(!r.ok);
    QVERIFY(r.changedMeanwhile);
    QVERIFY2(r.message.startsWith('"' + QDir::toNativeSeparators(file) + QStringLiteral("\" was not saved: ")),
             qPrintable(r.message));
    // Which file is there tells a copy moved over it where the system says
    // (the portable calls do not).
    if (!KOV_POSIX_FILES && meanwhile == QLatin1String("replaced"))
        says = QStringLiteral("another program changed it meanwhile");
    QVERIFY2(r.message.contains(says), qPrintable(r.message));
    QVERIFY2(r.brief.startsWith('"' + QDir::toNativeSeparators(file) + QStringLiteral("\" not saved: ")),
             qPrintable(r.brief));
    QVERIFY(r.brief.size() < r.message.size());
    QCOMPARE(r.outcome, SaveOutcome::NotWritten);
    // The file is as the other party left it, and nothing lies beside it.
    QCOMPARE(FileVersion::Of(file), before);
    if (before.exists())
        QCOMPARE(readAll(file), left);
    QCOMPARE(QDir(folder).entryList(QDir::Files), before.exists() ? QStringList{QStringLiteral("show.KPro")}
                                                                   : QStringList());
}

void TestProjectFile::saveKeepsOwnerGroupAndMode_data()
{
    // A project of another user, or of a group, saved by root: who may read
    // and write it stays as it was.
    QTest::addColumn<uint>("uid");
    QTest::addColumn<uint>("gid");
    QTest::addColumn<uint>("mode");
    QTest::newRow("a user's private project") << 65534u << 65534u << 0600u;
    QTest::newRow("root's, for a group to read") << 0u << 4242u << 0640u;
    QTest::newRow("read-only for everyone") << 0u << 0u << 0444u;
    QTest::newRow("a user's, for his group to write") << 65534u << 4242u << 0664u;
}

void TestProjectFile::saveKeepsOwnerGroupAndMode()
{
    POSIX_FILES_REQUIRED();
    QFETCH(uint, uid);
    QFETCH(uint, gid);
    QFETCH(uint, mode);
    if (geteuid() != 0)
        QSKIP("files of other users can be made only as root");

    const QString file = path(QStringLiteral("theirs.KPro"));
    QVERIFY(writeAll(file, "<PROJECTDATA/>\n"));
    const QByteArray name = QFile::encodeName(file);
    QVERIFY(::chown(name.constData(), uid, gid) == 0);
    QVERIFY(::chmod(name.constData(), mode) == 0);

    const ProjectFileResult r = ProjectFile::Save(knownRecord(), file);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(readAll(file), knownDocument());
    struct stat st {};
    QVERIFY(::stat(name.constData(), &st) == 0);
    QCOMPARE(uint(st.st_uid), uid);
    QCOMPARE(uint(st.st_gid), gid);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(mode, 8));
}

void TestProjectFile::saveInASharedGroupFolder()
{
    POSIX_FILES_REQUIRED();
    // Two operators, each in the show's group, save one project in turn in
    // the group's folder: each save keeps the group and its mode, so the
    // other's next save works too.
    if (geteuid() != 0)
        QSKIP("other users can be played only as root");
    const gid_t show = 4243;
    const uid_t first = 4301;
    const uid_t second = 4302;
    const QString folder = path(QStringLiteral("group"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(::chmod(QFile::encodeName(_dir->path()).constData(), 0755) == 0);
    QVERIFY(::chown(QFile::encodeName(folder).constData(), 0, show) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0775) == 0);
    const QString file = folder + QStringLiteral("/show.KPro");
    QVERIFY(writeAll(file, "<PROJECTDATA/>\n"));
    QVERIFY(::chown(QFile::encodeName(file).constData(), second, show) == 0);
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0664) == 0);

    // A save by `user` (his own group first, the show's besides), in a
    // process of his: its exit status says whether it saved.
    const auto saveAs = [&](uid_t user, int brightness) -> QString {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const gid_t groups[] = {show};
            if (::setgroups(1, groups) != 0 || ::setresgid(user, user, user) != 0
                || ::setresuid(user, user, user) != 0)
                ::_exit(3);
            MachineData d = knownRecord();
            d.B_BrightLevel = quint8(brightness);
            const ProjectFileResult r = ProjectFile::Save(d, file);
            if (!r.ok)
                std::fprintf(stderr, "%s\n", qPrintable(r.message));
            ::_exit(r.ok ? 0 : 1);
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
            return QStringLiteral("no process for the user");
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString()
                                                              : QStringLiteral("status %1").arg(status);
    };
    struct stat st {};
    for (const auto& [user, brightness] : {std::pair<uid_t, int>{first, 3}, {second, 5}, {first, 6}}) {
        const QString failed = saveAs(user, brightness);
        QVERIFY2(failed.isEmpty(), qPrintable(QStringLiteral("the save of user %1: %2").arg(user).arg(failed)));
        QVERIFY(::stat(QFile::encodeName(file).constData(), &st) == 0);
        QCOMPARE(uint(st.st_uid), uint(user)); // a new file is its maker's
        QCOMPARE(uint(st.st_gid), uint(show));
        QCOMPARE(QString::number(st.st_mode & 07777, 8), QStringLiteral("664"));
        MachineData loaded;
        QVERIFY(ProjectFile::Load(loaded, file));
        QCOMPARE(int(loaded.B_BrightLevel), brightness);
    }
}

void TestProjectFile::sessionProject_data()
{
    // The session's project from its opening to its leaving: whether leaving
    // writes the session's record there, and what it says when it does not.
    QTest::addColumn<QString>("start");     // what is there when the session opens it
    QTest::addColumn<QString>("meanwhile"); // what happens during the session
    QTest::addColumn<QString>("says");      // empty: saved on leaving
    const QString notLoaded = QStringLiteral("could not be loaded, so it was not saved");
    QTest::newRow("loaded: saved back") << "whole" << "" << "";
    QTest::newRow("missing: made") << "missing" << "" << "";
    QTest::newRow("missing, then a file appeared") << "missing" << "appeared" << "a file appeared there meanwhile";
    QTest::newRow("damaged: not written over") << "damaged" << "" << notLoaded;
    QTest::newRow("damaged, whole by now (a copy that was still arriving)")
        << "damaged" << "made whole" << notLoaded;
    QTest::newRow("unreadable, readable by now") << "unreadable" << "made readable" << notLoaded;
    QTest::newRow("damaged, saved over from the MISC page: the session's") << "damaged" << "saved over" << "";
    QTest::newRow("damaged, saved over through a link to it") << "damaged" << "saved over through a link" << "";
    QTest::newRow("damaged, saved elsewhere") << "damaged" << "saved elsewhere" << notLoaded;
    // Saved over in place, and the save failed: the file is the session's
    // only where the save left its own bytes there.
    QTest::newRow("damaged, saved over in place, the save failed and put every byte back")
        << "damaged" << "saved over in place, restored" << notLoaded;
    QTest::newRow("damaged, saved over in place, the save failed and could not put the bytes back")
        << "damaged" << "saved over in place, not restored" << "";
    QTest::newRow("saved over, then another program rewrote it")
        << "whole" << "saved over, then rewritten" << "another program changed it meanwhile";
}

void TestProjectFile::sessionProject()
{
    QFETCH(QString, start);
    QFETCH(QString, meanwhile);
    QFETCH(QString, says);
    const QString folder = path(QStringLiteral("shows"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/show.KPro");
    const QByteArray whole = knownDocument();
    const QByteArray damaged = whole.left(whole.size() / 2); // a copy still arriving
    if (start == QLatin1String("whole") || start == QLatin1String("unreadable"))
        QVERIFY(writeAll(file, whole));
    else if (start == QLatin1String("damaged"))
        QVERIFY(writeAll(file, damaged));

    CurrentProject session;
    XmlReader xml;
    MachineData record;
    ApplyMachineDefaults(&record);
    ProjectFileResult opened;
    if (start == QLatin1String("unreadable")) {
        if (geteuid() != 0)
            QSKIP("another user's view of a file can be played only as root");
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0) == 0);
        AsUser user(kOtherUser, {_dir->path(), folder}, {}, 0);
        opened = user.run([&] { return session.Open(xml, record, file); });
        QVERIFY2(opened.message.contains(QLatin1String("Permission denied")), qPrintable(opened.message));
    } else {
        opened = session.Open(xml, record, file);
    }
    QCOMPARE(opened.ok, start == QLatin1String("whole"));
    QCOMPARE(opened.notFound, start == QLatin1String("missing"));
    QCOMPARE(session.path(), file);
    QCOMPARE(session.isRefused(), start == QLatin1String("damaged") || start == QLatin1String("unreadable"));

    record.B_BrightLevel = 7; // the session's work
    // What the file holds at leaving when the session did not write it.
    QByteArray left = start == QLatin1String("damaged") ? damaged
        : start == QLatin1String("missing")               ? QByteArray()
                                                          : whole;
    if (meanwhile == QLatin1String("appeared") || meanwhile == QLatin1String("made whole")) {
        left = whole;
        QVERIFY(writeAll(file, left));
    } else if (meanwhile == QLatin1String("made readable")) {
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0644) == 0);
    } else if (meanwhile == QLatin1String("saved over")) {
        QVERIFY(session.SaveAs(xml, record, file));
    } else if (meanwhile == QLatin1String("saved over through a link")) {
        const QString link = path(QStringLiteral("link.KPro"));
        QVERIFY(QFile::link(file, link));
        QVERIFY(session.SaveAs(xml, record, link));
    } else if (meanwhile == QLatin1String("saved elsewhere")) {
        QVERIFY(session.SaveAs(xml, record, path(QStringLiteral("elsewhere.KPro"))));
    } else if (meanwhile.startsWith(QLatin1String("saved over in place"))) {
        FAULTIO_REQUIRE_LOADED();
        POSIX_FILES_REQUIRED();
        const bool restored = meanwhile.endsWith(QLatin1String(", restored"));
        NoNewFilesIn locked(folder, {file}, {_dir->path()});
        if (!locked.refusesNewFiles())
            QSKIP("a folder that refuses new files cannot be arranged here");
        ProjectFileResult over;
        {
            // Every sync of the file fails, or only the first (that of the
            // new content): then the earlier bytes go back.
            faultio::FsyncFault fault(QFileInfo(file).canonicalFilePath(), restored ? 1 : -1);
            locked.run([&] { over = session.SaveAs(xml, record, file); });
        }
        QVERIFY(!over.ok);
        QCOMPARE(over.outcome, restored ? SaveOutcome::NotWritten : SaveOutcome::NotRestored);
        QCOMPARE(session.isRefused(), restored);
        if (restored)
            QCOMPARE(readAll(file), damaged);
    } else if (meanwhile == QLatin1String("saved over, then rewritten")) {
        QVERIFY(session.SaveAs(xml, record, file));
        MachineData theirs = knownRecord();
        theirs.B_BrightLevel = 3; // as long as the session's
        left = ProjectFile::Document(theirs);
        QVERIFY(writeAll(file, left));
    }
    record.B_Genlock = 1; // more work after that save

    const ProjectFileResult r = session.SaveBack(xml, record);
    if (says.isEmpty()) {
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(readAll(file), ProjectFile::Document(record));
        QVERIFY(!session.isRefused());
        QCOMPARE(session.known(), FileContent::Of(file));
        return;
    }
    QVERIFY(!r.ok);
    QVERIFY2(r.message.startsWith('"' + QDir::toNativeSeparators(file) + '"'), qPrintable(r.message));
    QVERIFY2(r.message.endsWith(says), qPrintable(r.message));
    QVERIFY2(!r.brief.isEmpty() && r.brief.size() < r.message.size(), qPrintable(r.brief));
    QCOMPARE(readAll(file), left);
}

void TestProjectFile::sessionKnowsWhatItsOwnSaveLeft_data()
{
    // A save of the session's own over its project that failed, but left the
    // file as the session knows it: leaving saves there without a question.
    QTest::addColumn<bool>("inPlace"); // else: the disk reported an error after the new name
    QTest::newRow("in place, the earlier content not put back") << true;
    QTest::newRow("a disk error after the new name") << false;
}

void TestProjectFile::sessionKnowsWhatItsOwnSaveLeft()
{
    FAULTIO_REQUIRE_LOADED();
    POSIX_FILES_REQUIRED();
    QFETCH(bool, inPlace);
    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/show.KPro");
    QVERIFY(writeAll(file, knownDocument() + QByteArray(20000, ' ')));
    CurrentProject session;
    XmlReader xml;
    MachineData record;
    ApplyMachineDefaults(&record);
    QVERIFY(session.Open(xml, record, file));
    record.B_BrightLevel = 7;

    ProjectFileResult saved;
    std::unique_ptr<NoNewFilesIn> locked;
    if (inPlace) {
        locked = std::make_unique<NoNewFilesIn>(folder, QStringList{file}, QStringList{_dir->path()});
        if (!locked->refusesNewFiles())
            QSKIP("a folder that refuses new files cannot be arranged here");
        faultio::FsyncFault fault(QFileInfo(file).canonicalFilePath());
        locked->run([&] { saved = session.SaveAs(xml, record, file); });
        QVERIFY2(saved.message.endsWith(QLatin1String("its earlier content could not be put back")),
                 qPrintable(saved.message));
    } else {
        faultio::FsyncFault fault(QFileInfo(folder).canonicalFilePath());
        saved = session.SaveAs(xml, record, file);
        QCOMPARE(saved.outcome, SaveOutcome::WrittenDiskError);
    }
    QVERIFY(!saved.ok);
    QCOMPARE(session.known(), FileContent::Of(file));

    record.B_Genlock = 1;
    ProjectFileResult left;
    if (locked)
        locked->run([&] { left = session.SaveBack(xml, record); });
    else
        left = session.SaveBack(xml, record);
    QVERIFY2(left.ok, qPrintable(left.message));
    QCOMPARE(readAll(file), ProjectFile::Document(record));
}

void TestProjectFile::projectThatCannotBeReached()
{
    // A folder on the way that the user may not search: the project is
    // there, but it cannot be looked at. That is said, with the reason, and
    // it is no missing project (which leaving would make).
    POSIX_FILES_REQUIRED();
    if (geteuid() != 0)
        QSKIP("another user's view of a folder can be played only as root");
    const QString folder = path(QStringLiteral("closed"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/show.KPro");
    QVERIFY(writeAll(file, knownDocument()));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    AsUser user(kOtherUser, {_dir->path()}, {}, 0);

    const FileTarget target = user.run([&] { return InspectFileTarget(file); });
    QCOMPARE(int(target.kind), int(FileTarget::Unreachable));
    QCOMPARE(target.what, QStringLiteral("Permission denied"));
    CurrentProject session;
    XmlReader xml;
    MachineData record;
    ApplyMachineDefaults(&record);
    const ProjectFileResult opened = user.run([&] { return session.Open(xml, record, file); });
    QVERIFY(!opened.ok && !opened.notFound && !opened.notProjectPath);
    QVERIFY2(opened.message.contains(QLatin1String("Permission denied")), qPrintable(opened.message));
    QVERIFY(session.isRefused());
    const ProjectFileResult saved = user.run([&] { return ProjectFile::Save(record, file); });
    QVERIFY(!saved.ok);
    QVERIFY2(saved.message.endsWith(QLatin1String("could not be saved: Permission denied")), qPrintable(saved.message));
    QCOMPARE(readAll(file), knownDocument());
}

void TestProjectFile::saveKeepsTheAccessList_data()
{
    // Who may use the file after a save is who might before: an extra
    // user's rights stay, the owning group keeps its own (not the list's
    // mask), and a list the folder would give a new file is not given.
    QTest::addColumn<bool>("fileList");   // the project has a list: user 4242 rw, its group r, mask rw
    QTest::addColumn<bool>("folderList"); // the folder gives new files a list: user 4343 rw
    QTest::newRow("a project with an access list") << true << false;
    QTest::newRow("a project with one, in a folder that gives another") << true << true;
    QTest::newRow("a project without one, in a folder that gives one") << false << true;
}

void TestProjectFile::saveKeepsTheAccessList()
{
    POSIX_FILES_REQUIRED();
    QFETCH(bool, fileList);
    QFETCH(bool, folderList);
    const QString folder = path(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/show.KPro");
    QVERIFY(writeAll(file, "<PROJECTDATA/>\n"));
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0640) == 0);

    const QByteArray list = acl::projectList();
    const QString noLists = acl::giveLists(fileList ? file : QString(), folderList ? folder : QString());
    if (!noLists.isEmpty())
        QSKIP(qPrintable(noLists));
    struct stat before {};
    QVERIFY(::stat(QFile::encodeName(file).constData(), &before) == 0);

    const ProjectFileResult r = ProjectFile::Save(knownRecord(), file);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(readAll(file), knownDocument());
    struct stat after {};
    QVERIFY(::stat(QFile::encodeName(file).constData(), &after) == 0);
    QCOMPARE(QString::number(after.st_mode & 07777, 8), QString::number(before.st_mode & 07777, 8));
    QCOMPARE(acl::of(file).toHex(), fileList ? list.toHex() : QByteArray());
}

// The mode, owner and group of a file, as a test compares them.
QString accessOf(const QString& file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("%1 %2:%3").arg(QString::number(st.st_mode & 07777, 8), QString::number(st.st_uid),
                                           QString::number(st.st_gid));
}

void TestProjectFile::saveWhereTheModeCannotBeSet_data()
{
    // A file system that keeps no modes (a FAT stick through FUSE: ENOSYS;
    // network shares: ENOTSUP or EPERM) refuses every mode change, while the
    // new file already has the mode every file has there. The save goes
    // through where the new file gives nobody a right the project did not
    // give; where it would, it is refused and the project stays as it was.
    // Here the new file is made as the toolkit makes one over an existing
    // file: 0600, the running user's.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("calls"); // the calls that fail (empty: the mode, owner and list alike)
    QTest::addColumn<QString>("what");  // "project", "settings", "theirs" (another user's project, as root)
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("mode");     // the project's
    QTest::addColumn<bool>("saved");
    const QString p = QStringLiteral("p.KPro");
    const QString ascii250 = QString(245, QLatin1Char('a')) + QStringLiteral(".KPro");
    const QString any;
    QTest::newRow("ENOSYS (FUSE), the same mode: saved") << ENOSYS << any << "project" << p << 0600u << true;
    QTest::newRow("ENOTSUP (a share), the same mode: saved") << ENOTSUP << any << "project" << p << 0600u << true;
    QTest::newRow("EPERM (a share), the same mode: saved") << EPERM << any << "project" << p << 0600u << true;
    QTest::newRow("ENOSYS, only the mode refused: saved") << ENOSYS << "fchmod" << "project" << p << 0600u << true;
    QTest::newRow("ENOSYS, a project of 0700: saved, nothing more open") << ENOSYS << any << "project" << p
                                                                          << 0700u << true;
    QTest::newRow("ENOSYS, 250 bytes (a new file of its own name): saved")
        << ENOSYS << any << "project" << ascii250 << 0600u << true;
    QTest::newRow("EPERM, the settings file: saved") << EPERM << any << "settings" << any << 0600u << true;
    // Its owner may write it, not read it: a new file of 0600 would let him.
    QTest::newRow("ENOSYS, a write-only project (0200): refused") << ENOSYS << any << "project" << p << 0200u
                                                                   << false;
    QTest::newRow("ENOTSUP, a write-only project, 250 bytes: refused")
        << ENOTSUP << any << "project" << ascii250 << 0200u << false;
    // Saved by root, the new file would be root's: neither its owner nor
    // its group can be given back.
    QTest::newRow("EPERM, another user's project saved by root: refused") << EPERM << any << "theirs" << p << 0600u
                                                                         << false;
}

void TestProjectFile::saveWhereTheModeCannotBeSet()
{
    POSIX_FILES_REQUIRED();
    FAULTIO_REQUIRE_LOADED();
    QFETCH(int, error);
    QFETCH(QString, calls);
    QFETCH(QString, what);
    QFETCH(QString, name);
    QFETCH(uint, mode);
    QFETCH(bool, saved);
    const bool settings = what == QLatin1String("settings");
    if (settings && Platform::kSettingsBesideProgram)
        QSKIP("the settings file of this build lies beside the program, not in a home of the test's");
    const bool theirs = what == QLatin1String("theirs");
    if (theirs && geteuid() != 0)
        QSKIP("files of other users can be made only as root");

    if (settings)
        removeSettings();
    const auto settingsGo = qScopeGuard([&] {
        if (settings)
            removeSettings();
    });
    const QString folder = settings ? settingsFolder() : path(QStringLiteral("stick"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = settings ? SettingsFilePath() : folder + QLatin1Char('/') + name;
    const QByteArray earlier = settings ? QByteArray("<PROJECTPATH>/shows/old.KPro</PROJECTPATH>\n")
                                        : ProjectFile::Document(MachineData());
    QVERIFY(writeAll(file, earlier));
    const QByteArray encoded = QFile::encodeName(file);
    QVERIFY(::chmod(encoded.constData(), mode) == 0);
    if (theirs)
        QVERIFY(::chown(encoded.constData(), kOtherUser, kOtherUser) == 0);
    const QString before = accessOf(file);
    const QString canonical = QFileInfo(folder).canonicalFilePath();

    LogCapture log;
    const QString ioLogFile = ioLog();
    ProjectFileResult r;
    {
        faultio::AccessFault fault(canonical + QStringLiteral("/*"), error, calls);
        qputenv(faultio::kLogEnv, QFile::encodeName(ioLogFile));
        r = settings ? asSave(SetCurProjectFile(QStringLiteral("/shows/new.KPro")))
                     : ProjectFile::Save(knownRecord(), file);
        qunsetenv(faultio::kLogEnv);
    }
    // The mode change was asked for, and refused as the file system refuses it.
    const QVector<faultio::Call> io = faultio::readLog(ioLogFile);
    QVERIFY2(std::any_of(io.begin(), io.end(),
                         [&](const faultio::Call& c) {
                             return c.call == QLatin1String("fchmod") && c.result == error
                                 && c.paths.value(0).startsWith(canonical + QLatin1Char('/'));
                         }),
             qPrintable(faultio::describe(io)));
    const QString reason = QString::fromLocal8Bit(strerror(error));
    const QStringList beside = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QCOMPARE(beside, QStringList{QFileInfo(file).fileName()});
    if (saved) {
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(readAll(file), settings ? QByteArray("<PROJECTPATH>/shows/new.KPro</PROJECTPATH>\n")
                                         : knownDocument());
        // The new file as it was made: no bit of mode the project had not.
        struct stat st {};
        QVERIFY(::stat(encoded.constData(), &st) == 0);
        QCOMPARE(QString::number(st.st_mode & 07777 & ~mode, 8), QStringLiteral("0"));
        QCOMPARE(accessOf(file).section(QLatin1Char(' '), 1), before.section(QLatin1Char(' '), 1));
        // Said in the log, with the reason.
        const QStringList said = log.lines().filter(QStringLiteral("could not be set"));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(QDir::toNativeSeparators(file)) && said[0].contains(reason), qPrintable(said[0]));
        return;
    }
    QVERIFY(!r.ok);
    QCOMPARE(r.outcome, SaveOutcome::NotWritten);
    QVERIFY2(r.message.endsWith(QStringLiteral("could not be saved: its mode cannot be set (%1), and the new file "
                                               "would give rights the earlier one did not give")
                                    .arg(reason)),
             qPrintable(r.message));
    QVERIFY2(r.brief.endsWith(QLatin1String("not saved: its mode cannot be set")),
             qPrintable(r.brief));
    QCOMPARE(readAll(file), earlier);
    QCOMPARE(accessOf(file), before);
}

void TestProjectFile::accessListThatCannotBeSet_data()
{
    // A file system that cannot set or take away an access list (the mode
    // it sets): the save goes through only where the new file holds the list
    // the project had, or none where it had none, so that nobody gets rights
    // the project did not give.
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("fileList");   // the project has a list: user 4242 rw, its group r, mask rw
    QTest::addColumn<bool>("folderList"); // the folder gives new files a list: user 4343 rw
    QTest::addColumn<bool>("saved");
    QTest::newRow("ENOTSUP, no list, none given: saved") << ENOTSUP << false << false << true;
    QTest::newRow("EPERM, no list, none given: saved") << EPERM << false << false << true;
    QTest::newRow("ENOTSUP, no list, the folder's given and not taken away: refused")
        << ENOTSUP << false << true << false;
    QTest::newRow("EPERM, a list that cannot be given: refused") << EPERM << true << false << false;
}

void TestProjectFile::accessListThatCannotBeSet()
{
    POSIX_FILES_REQUIRED();
    FAULTIO_REQUIRE_LOADED();
    QFETCH(int, error);
    QFETCH(bool, fileList);
    QFETCH(bool, folderList);
    QFETCH(bool, saved);
    const QString folder = path(QStringLiteral("share"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/show.KPro");
    QVERIFY(writeAll(file, "<PROJECTDATA/>\n"));
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0660) == 0);
    const QString noLists = acl::giveLists(fileList ? file : QString(), folderList ? folder : QString());
    if (!noLists.isEmpty())
        QSKIP(qPrintable(noLists));
    const QString before = accessOf(file);
    const QByteArray listBefore = acl::of(file);

    ProjectFileResult r;
    {
        faultio::AccessFault fault(QFileInfo(folder).canonicalFilePath() + QStringLiteral("/*"), error,
                                   QStringLiteral("fsetxattr,fremovexattr"));
        r = ProjectFile::Save(knownRecord(), file);
    }
    if (saved) {
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(readAll(file), knownDocument());
        QCOMPARE(accessOf(file), before);
        QCOMPARE(acl::of(file).toHex(), QByteArray());
        return;
    }
    QVERIFY(!r.ok);
    QVERIFY2(r.message.endsWith(QStringLiteral("could not be saved: %1").arg(QString::fromLocal8Bit(strerror(error)))),
             qPrintable(r.message));
    QCOMPARE(readAll(file), QByteArray("<PROJECTDATA/>\n"));
    QCOMPARE(accessOf(file), before);
    QCOMPARE(acl::of(file).toHex(), listBefore.toHex());
}

void TestProjectFile::newFileIsPrivateFromTheStart_data()
{
    // A private project's new content is never more open than the project,
    // not even for a moment: the new file, and for a long name the empty
    // file that holds the name of its own, are made with no bit of mode the
    // project has not, and nothing gives them one before the project's own
    // mode is set. A new project takes the mode any new file gets, whatever
    // its name's length.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("over"); // over a private (0600) project; else a new one
    const QString ascii250 = QString(245, QLatin1Char('a')) + QStringLiteral(".KPro");
    const QString chinese = QString(83, QChar(0x821E)); // 249 bytes
    QTest::newRow("over a private project, a short name") << QStringLiteral("p.KPro") << true;
    QTest::newRow("over a private project, 250 bytes") << ascii250 << true;
    QTest::newRow("over a private project, 83 Chinese characters") << chinese << true;
    QTest::newRow("a new project, a short name") << QStringLiteral("p.KPro") << false;
    QTest::newRow("a new project, 250 bytes") << ascii250 << false;
}

void TestProjectFile::newFileIsPrivateFromTheStart()
{
    POSIX_FILES_REQUIRED();
    FAULTIO_REQUIRE_LOADED();
    QFETCH(QString, name);
    QFETCH(bool, over);
    const QString folder = path(QStringLiteral("shows"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QLatin1Char('/') + name;
    if (over) {
        QVERIFY(writeAll(file, "<PROJECTDATA/>\n"));
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0600) == 0);
    }
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString log = ioLog();
    // The usual mask: a file made as "anyone may read" would be 0644.
    const mode_t mask = ::umask(022);
    qputenv(faultio::kLogCreateEnv, QFile::encodeName(canonical + QStringLiteral("/*")));
    qputenv(faultio::kLogEnv, QFile::encodeName(log));
    const ProjectFileResult r = ProjectFile::Save(knownRecord(), file);
    qunsetenv(faultio::kLogEnv);
    qunsetenv(faultio::kLogCreateEnv);
    ::umask(mask);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(readAll(file), knownDocument());

    const QVector<faultio::Call> calls = faultio::readLog(log);
    const auto inFolder = [&](const faultio::Call& c) {
        return c.paths.value(0).startsWith(canonical + QLatin1Char('/'));
    };
    const int made = int(std::count_if(calls.begin(), calls.end(), [&](const faultio::Call& c) {
        return c.call == QLatin1String("create") && c.result == 0 && inFolder(c);
    }));
    // The new file, and the name's holder where the name is long.
    const bool detour = QFile::encodeName(name).size() + 7 > 255;
    QVERIFY2(made == (detour ? 2 : 1), qPrintable(faultio::describe(calls)));
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(file).constData(), &st) == 0);
    if (!over) {
        // As a new file under a short name is.
        QCOMPARE(QString::number(st.st_mode & 07777, 8), QStringLiteral("644"));
        return;
    }
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QStringLiteral("600"));
    for (const faultio::Call& c : calls) {
        if ((c.call != QLatin1String("create") && c.call != QLatin1String("fchmod")) || !inFolder(c))
            continue;
        bool ok = false;
        const uint mode = c.paths.value(1).toUInt(&ok, 8);
        QVERIFY2(ok && (mode & ~0600u) == 0,
                 qPrintable(QStringLiteral("%1 gives more than 0600\n%2").arg(c.toString(), faultio::describe(calls))));
    }
}

void TestProjectFile::aFinishedSaveIsOnTheDisk_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("unreadableFolder"); // a folder its user may write, not read (0333)
    QTest::newRow("a project saved over") << "over" << false;
    QTest::newRow("a new project") << "new" << false;
    QTest::newRow("the settings file") << "settings" << false;
    QTest::newRow("a project saved over, in a folder that cannot be read") << "over" << true;
    QTest::newRow("a new project, in a folder that cannot be read") << "new" << true;
}

void TestProjectFile::aFinishedSaveIsOnTheDisk()
{
    POSIX_FILES_REQUIRED();
    // Once the new file has its name, the folder that holds the name is
    // synced too, before the save says it is done: a power cut right after
    // leaves the new project, not the old one. A folder that may be written
    // but not read cannot be opened to be synced: its whole file system is.
    FAULTIO_REQUIRE_LOADED();
    QFETCH(QString, what);
    QFETCH(bool, unreadableFolder);
    const QString folder = path(QStringLiteral("shows"));
    QVERIFY(QDir().mkpath(folder));
    QString target = folder + QStringLiteral("/show.KPro");
    if (what == QLatin1String("over"))
        QVERIFY(ProjectFile::Save(MachineData(), target));
    if (what == QLatin1String("settings")) {
        QVERIFY(SetCurProjectFile(QStringLiteral("/shows/old.KPro")));
        target = SettingsFilePath();
    }
    const QString file = QFileInfo(target).canonicalFilePath().isEmpty()
        ? QFileInfo(target).absoluteFilePath()
        : QFileInfo(target).canonicalFilePath();
    const QString holder = QFileInfo(file).path();

    const QString log = ioLog();
    ProjectFileResult saved;
    const auto save = [&] {
        qputenv(faultio::kLogEnv, QFile::encodeName(log));
        saved = what == QLatin1String("settings") ? asSave(SetCurProjectFile(QStringLiteral("/shows/new.KPro")))
                                                  : ProjectFile::Save(knownRecord(), target);
        qunsetenv(faultio::kLogEnv);
    };
    if (unreadableFolder) {
        if (geteuid() != 0)
            QSKIP("a folder of another user can be made only as root");
        AsUser user(kOtherUser, {_dir->path()}, {folder}, 0333);
        QVERIFY2(!user.run([&] { return canOpen(folder); }), "the folder can be read");
        user.run([&] {
            save();
            return true;
        });
    } else {
        save();
    }
    QVERIFY2(saved.ok, qPrintable(saved.message));

    const QVector<faultio::Call> calls = faultio::readLog(log);
    int named = -1; // the call that gave the new file its name
    int synced = -1; // the folder's sync after it
    for (int i = 0; i < calls.size(); ++i) {
        const faultio::Call& c = calls[i];
        if (c.result == 0 && c.paths.size() == 2 && c.paths[1] == file)
            named = i;
        else if (named >= 0 && c.result == 0 && c.call == QLatin1String("fsync") && c.paths.value(0) == holder)
            synced = i;
        else if (named >= 0 && c.result == 0 && c.call == QLatin1String("syncfs")
                 && c.paths.value(0).startsWith(holder + QLatin1Char('/')))
            synced = i; // through the new file (named as it was made: "#<inode>")
    }
    QVERIFY2(named >= 0, qPrintable(faultio::describe(calls)));
    QVERIFY2(synced > named, qPrintable(faultio::describe(calls)));
    QCOMPARE(calls[synced].call, unreadableFolder ? QStringLiteral("syncfs") : QStringLiteral("fsync"));
}

void TestProjectFile::diskErrorAfterTheNewName_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("unreadableFolder"); // the file system is synced instead of the folder
    // Why the name's sync fails: the disk, or no descriptor of the new file
    // is left to sync the file system through.
    QTest::addColumn<bool>("noDescriptor");
    QTest::newRow("a project") << "project" << false << false;
    QTest::newRow("a project in a folder that cannot be read") << "project" << true << false;
    QTest::newRow("the settings file") << "settings" << false << false;
    QTest::newRow("a project in a folder that cannot be read, no descriptor left") << "project" << true << true;
    QTest::newRow("the settings file in a folder that cannot be read, no descriptor left")
        << "settings" << true << true;
}

void TestProjectFile::diskErrorAfterTheNewName()
{
    POSIX_FILES_REQUIRED();
    // The new file is in its place, but its name could not be synced: the
    // save says that it was written and why, never that it could not be
    // saved, and the file holds what the program wrote. The settings file
    // names the new project.
    QFETCH(QString, what);
    QFETCH(bool, unreadableFolder);
    QFETCH(bool, noDescriptor);
    if (!noDescriptor)
        FAULTIO_REQUIRE_LOADED();
    const bool settings = what == QLatin1String("settings");
    if (settings)
        QVERIFY(SetCurProjectFile(QStringLiteral("/shows/old.KPro")));
    const QString folder = settings ? QFileInfo(SettingsFilePath()).path() : path(QStringLiteral("shows"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = settings ? SettingsFilePath() : folder + QStringLiteral("/show.KPro");
    if (!settings)
        QVERIFY(ProjectFile::Save(MachineData(), file));
    const QString named = path(QStringLiteral("new.KPro"));

    ProjectFileResult r;
    const QString holder = QFileInfo(folder).canonicalFilePath();
    bool limited = true;
    const auto save = [&] {
        if (noDescriptor) {
            // The new file takes the last descriptor: none is left to keep
            // it open past its rename, for the file system's sync.
            OneDescriptorLeft few;
            limited = few.ok();
            if (limited)
                r = settings ? asSave(SetCurProjectFile(named)) : ProjectFile::Save(knownRecord(), file);
            return;
        }
        // The folder's sync; or the file system's, through the new file,
        // after the two syncs of the new file itself (FaultIo.h).
        const auto fault = unreadableFolder
            ? std::make_unique<faultio::FsyncFault>(holder + QStringLiteral("/*"), -1, EIO, 2)
            : std::make_unique<faultio::FsyncFault>(holder);
        r = settings ? asSave(SetCurProjectFile(named)) : ProjectFile::Save(knownRecord(), file);
    };
    if (unreadableFolder) {
        if (geteuid() != 0)
            QSKIP("a folder of another user can be made only as root");
        AsUser user(kOtherUser, {_dir->path(), _home}, {folder}, 0333);
        user.run([&] {
            save();
            return true;
        });
    } else {
        save();
    }
    QVERIFY2(limited, "the descriptors of this process cannot be limited here");
    QVERIFY(!r.ok);
    QCOMPARE(r.outcome, SaveOutcome::WrittenDiskError);
    QVERIFY(!r.changedMeanwhile);
    // No descriptor left: the disk was not asked, and did not report anything.
    const QString said = noDescriptor
        ? QStringLiteral("\"%1\" was written, but it could not be synced to the disk: Too many open files")
              .arg(QDir::toNativeSeparators(file))
        : QStringLiteral("\"%1\" was written, but the disk reported an error: Input/output error")
              .arg(QDir::toNativeSeparators(file));
    QVERIFY2(r.message.endsWith(said), qPrintable(r.message));
    QVERIFY2(!r.message.contains(QLatin1String("could not be saved")), qPrintable(r.message));
    if (settings) {
        QCOMPARE(GetCurProjectFile(), named);
        removeSettings();
        return;
    }
    QCOMPARE(readAll(file), knownDocument());
    QCOMPARE(r.standing, FileContent::Of(file));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("show.KPro")});
}

void TestProjectFile::saveInPlaceWhoseSyncFails_data()
{
    // A save in place whose sync fails: the earlier bytes, all of them, and
    // the earlier length come back, and the message says whether that is on
    // the disk.
    QTest::addColumn<int>("earlierSize");
    QTest::addColumn<int>("passes"); // syncs of the file that work before the failures
    QTest::addColumn<int>("fails");  // syncs that fail then (-1: every one)
    QTest::addColumn<bool>("restored");
    QTest::newRow("a longer file, the sync fails once") << 40000 << 0 << 1 << true;
    QTest::newRow("a shorter file, the sync fails once") << 1000 << 0 << 1 << true;
    QTest::newRow("a longer file, the sync after the cut fails") << 40000 << 1 << 1 << true;
    QTest::newRow("a longer file, every sync fails") << 40000 << 0 << -1 << false;
    QTest::newRow("a shorter file, every sync fails") << 1000 << 0 << -1 << false;
}

void TestProjectFile::saveInPlaceWhoseSyncFails()
{
    FAULTIO_REQUIRE_LOADED();
    POSIX_FILES_REQUIRED();
    QFETCH(int, earlierSize);
    QFETCH(int, passes);
    QFETCH(int, fails);
    QFETCH(bool, restored);

    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/p.KPro");
    QByteArray earlier;
    for (int i = 0; earlier.size() < earlierSize; ++i)
        earlier += QByteArray::number(i) + ' ';
    earlier.truncate(earlierSize);
    QVERIFY(writeAll(file, earlier));
    NoNewFilesIn locked(folder, {file}, {_dir->path()});
    if (!locked.refusesNewFiles())
        QSKIP("a folder that refuses new files cannot be arranged here");

    ProjectFileResult r;
    const QString log = ioLog();
    {
        faultio::FsyncFault fault(QFileInfo(file).canonicalFilePath(), fails, EIO, passes);
        qputenv(faultio::kLogEnv, QFile::encodeName(log));
        locked.run([&] { r = ProjectFile::Save(knownRecord(), file); });
        qunsetenv(faultio::kLogEnv);
    }
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(QLatin1String("could not be saved: Input/output error")), qPrintable(r.message));
    QVERIFY(readAll(file) == earlier);
    if (restored) {
        QVERIFY2(r.message.endsWith(QLatin1String("; the file is as it was")), qPrintable(r.message));
        QVERIFY2(r.brief.endsWith(QLatin1String("not saved: Input/output error; file unchanged")),
                 qPrintable(r.brief));
        QCOMPARE(r.outcome, SaveOutcome::NotWritten);
    } else {
        QVERIFY2(r.message.endsWith(QLatin1String("; its earlier content could not be put back")),
                 qPrintable(r.message));
        QVERIFY2(r.brief.endsWith(QLatin1String("not saved: Input/output error; not restored")),
                 qPrintable(r.brief));
        QCOMPARE(r.outcome, SaveOutcome::NotRestored);
        // What the file holds now, read back where the program could not be
        // sure of it.
        QCOMPARE(r.standing, FileContent::Of(file));
    }

    // Nothing was cut before the new content's first sync.
    const QVector<faultio::Call> calls = faultio::readLog(log);
    const QStringList steps = stepsOn(calls, QFileInfo(file).canonicalFilePath());
    QVERIFY2(steps.indexOf(QStringLiteral("fsync")) >= 0, qPrintable(faultio::describe(calls)));
    QVERIFY2(steps.indexOf(QStringLiteral("ftruncate")) < 0
                 || steps.indexOf(QStringLiteral("ftruncate")) > steps.indexOf(QStringLiteral("fsync")),
             qPrintable(faultio::describe(calls)));
}

void TestProjectFile::saveInPlaceCutsAfterTheSync()
{
    // Written in place over a longer file: the new content is synced, then
    // the file is cut to its length and synced again. Cut before the sync, a
    // power cut could leave a file that holds neither version whole.
    FAULTIO_REQUIRE_LOADED();
    POSIX_FILES_REQUIRED();
    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/p.KPro");
    QVERIFY(writeAll(file, QByteArray(200000, 'o')));
    NoNewFilesIn locked(folder, {file}, {_dir->path()});
    if (!locked.refusesNewFiles())
        QSKIP("a folder that refuses new files cannot be arranged here");
    const QString log = ioLog();
    ProjectFileResult r;
    qputenv(faultio::kLogEnv, QFile::encodeName(log));
    locked.run([&] { r = ProjectFile::Save(knownRecord(), file); });
    qunsetenv(faultio::kLogEnv);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(readAll(file), knownDocument());

    const QVector<faultio::Call> calls = faultio::readLog(log);
    QCOMPARE(stepsOn(calls, QFileInfo(file).canonicalFilePath()),
             (QStringList{QStringLiteral("fsync"), QStringLiteral("ftruncate"), QStringLiteral("fsync")}));
}

void TestProjectFile::longNames_data()
{
    // A name near the longest a folder takes (255 bytes here) leaves no room
    // for the temporary name "<name>.XXXXXX" beside it: the file is saved
    // all the same, and nothing is left beside it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how"); // new, over (an earlier file), leaving, link (saved through a link to it)
    QTest::addColumn<QString>("says"); // empty: saved
    const QString ascii250 = QString(245, QLatin1Char('a')) + QStringLiteral(".KPro");
    const QString ascii255 = QString(250, QLatin1Char('b')) + QStringLiteral(".KPro");
    const QString chinese = QString(83, QChar(0x821E)); // 249 bytes in UTF-8
    const QString chinese80 = QString(80, QChar(0x821E)) + QStringLiteral("a.KPro"); // 246 bytes
    QTest::newRow("250 bytes, a new file") << ascii250 << "new" << "";
    QTest::newRow("250 bytes, over the earlier file") << ascii250 << "over" << "";
    QTest::newRow("255 bytes, over the earlier file") << ascii255 << "over" << "";
    QTest::newRow("83 Chinese characters, over the earlier file") << chinese << "over" << "";
    QTest::newRow("80 Chinese characters and an extension, over the earlier file") << chinese80 << "over" << "";
    QTest::newRow("250 bytes, leaving: over what the session loaded") << ascii250 << "leaving" << "";
    QTest::newRow("250 bytes, through a link of a short name") << ascii250 << "link" << "";
    QTest::newRow("256 bytes: no folder takes it, nothing written")
        << QString(251, QLatin1Char('c')) + QStringLiteral(".KPro") << "new" << "File name too long";
}

void TestProjectFile::longNames()
{
    if (!KOV_POSIX_FILES)
        QSKIP("the portable file calls leave the temporary name to the toolkit, which this host cannot give a "
              "name of this length");
    QFETCH(QString, name);
    QFETCH(QString, how);
    QFETCH(QString, says);
    const QString folder = path(QStringLiteral("shows"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QLatin1Char('/') + name;
    QStringList beside; // what the folder holds besides the file
    MachineData record = knownRecord();
    CurrentProject session;
    XmlReader xml;
    if (how != QLatin1String("new")) {
        QVERIFY(writeAll(file, knownDocument()));
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0640) == 0);
    }
    const quint64 earlier = inodeOf(file);
    if (how == QLatin1String("leaving"))
        QVERIFY(session.Open(xml, record, file).ok);
    record.B_BrightLevel = 7;

    ProjectFileResult r;
    if (how == QLatin1String("leaving")) {
        r = session.SaveBack(xml, record);
    } else if (how == QLatin1String("link")) {
        const QString link = folder + QStringLiteral("/show.KPro");
        QVERIFY(QFile::link(file, link));
        beside << QStringLiteral("show.KPro");
        r = ProjectFile::Save(record, link);
        QVERIFY(QFileInfo(link).isSymLink());
    } else {
        r = ProjectFile::Save(record, file);
    }

    if (!says.isEmpty()) {
        QVERIFY(!r.ok);
        QCOMPARE(r.outcome, SaveOutcome::NotWritten);
        QVERIFY2(r.message.endsWith(QStringLiteral("could not be saved: ") + says), qPrintable(r.message));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System), QStringList());
        return;
    }
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(r.outcome, SaveOutcome::Written);
    QCOMPARE(readAll(file), ProjectFile::Document(record));
    if (how != QLatin1String("new")) {
        // A new file took the earlier one's place (it was not written in
        // place), with the earlier one's mode.
        QVERIFY2(inodeOf(file) != earlier, "the earlier file was written in place");
        QCOMPARE(QFileInfo(file).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                     | QFile::WriteUser | QFile::ReadGroup);
    }
    beside << name;
    beside.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name), beside);
}

void TestProjectFile::longNameIsTakenUntilTheRename()
{
    POSIX_FILES_REQUIRED();
    // The shorter name a long name's new file is made under is the save's
    // from its start: an empty file holds it, so that nothing else can take
    // it before the rename. The save gives it back when it ends, however it
    // ends.
    const QString folder = path(QStringLiteral("shows"));
    QVERIFY(QDir().mkpath(folder));
    const QString name = QString(245, QLatin1Char('a')) + QStringLiteral(".KPro");
    const QString file = folder + QLatin1Char('/') + name;
    QVERIFY(writeAll(file, knownDocument()));
    const auto beside = [&] {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden);
        names.removeOne(name);
        return names;
    };
    for (const QString& end : {QStringLiteral("commit"), QStringLiteral("cancel"), QStringLiteral("drop")}) {
        auto save = std::make_unique<SafeSave>();
        QVERIFY2(save->open(file), qPrintable(save->errorString()));
        const QStringList taken = beside();
        QCOMPARE(taken.size(), 1);
        QVERIFY2(taken[0].startsWith(name.left(200)), qPrintable(taken[0]));
        QVERIFY(QFile::encodeName(taken[0]).size() + 7 <= 255); // the toolkit's own name follows it
        if (end == QLatin1String("commit"))
            QVERIFY2(save->commit(ProjectFile::Document(MachineData())), qPrintable(save->errorString()));
        else if (end == QLatin1String("cancel"))
            save->cancel();
        else
            save.reset();
        QVERIFY2(beside().isEmpty(), qPrintable(end + QStringLiteral(": ") + beside().join(QLatin1Char(' '))));
    }
    QCOMPARE(readAll(file), ProjectFile::Document(MachineData()));
}

void TestProjectFile::savedAsTheirRightsAllow_data()
{
    // Who may write the file, and who may replace it in its folder, decide,
    // whatever the length of its name: a file the operator may not write is
    // refused before anything is written; a file of another user that he
    // may write, in a shared folder whose sticky bit lets none but its owner
    // replace it, is written in place and stays that user's.
    //
    // Where: "own" (the operator's own folder), "group" (a folder of the
    // show's group, drwxrwsr-x, the operator in that group), "sticky" (a
    // folder for everyone, drwxrwxrwt), "read-only disk" (root, on a file
    // system mounted read-only).
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("theirs"); // the file is another user's
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QString>("says"); // empty: saved; "not writable": the toolkit's words for it
    QTest::addColumn<bool>("inPlace"); // saved in place (else: as a new file)
    const QString p = QStringLiteral("p.KPro");
    const QString ascii250 = QString(245, QLatin1Char('a')) + QStringLiteral(".KPro");
    const QString ascii255 = QString(250, QLatin1Char('b')) + QStringLiteral(".KPro");
    const QString chinese = QString(83, QChar(0x821E)); // 249 bytes
    const QString notWritable = QStringLiteral("not writable");
    const QString readOnlyDisk = QStringLiteral("Read-only file system");
    QTest::newRow("own, read-only, a short name") << "own" << p << false << 0444u << notWritable << false;
    QTest::newRow("own, read-only, 250 bytes") << "own" << ascii250 << false << 0444u << notWritable << false;
    QTest::newRow("own, read-only, 255 bytes") << "own" << ascii255 << false << 0444u << notWritable << false;
    QTest::newRow("own, read-only, 83 Chinese characters")
        << "own" << chinese << false << 0444u << notWritable << false;
    QTest::newRow("own, 250 bytes: saved as a new file") << "own" << ascii250 << false << 0640u << "" << false;
    QTest::newRow("group folder, another user's, read-only, a short name")
        << "group" << p << true << 0444u << notWritable << false;
    QTest::newRow("group folder, another user's, read-only, 250 bytes")
        << "group" << ascii250 << true << 0444u << notWritable << false;
    QTest::newRow("sticky folder, another user's for everyone to write, a short name: in place")
        << "sticky" << p << true << 0666u << "" << true;
    QTest::newRow("sticky folder, another user's for everyone to write, 250 bytes: in place")
        << "sticky" << ascii250 << true << 0666u << "" << true;
    QTest::newRow("sticky folder, another user's, read-only for others, 250 bytes")
        << "sticky" << ascii250 << true << 0644u << notWritable << false;
    QTest::newRow("sticky folder, the operator's own: saved as a new file")
        << "sticky" << p << false << 0644u << "" << false;
    QTest::newRow("read-only disk, a short name") << "read-only disk" << p << false << 0644u << readOnlyDisk << false;
    QTest::newRow("read-only disk, 250 bytes")
        << "read-only disk" << ascii250 << false << 0644u << readOnlyDisk << false;
}

void TestProjectFile::savedAsTheirRightsAllow()
{
    POSIX_FILES_REQUIRED();
    QFETCH(QString, where);
    QFETCH(QString, name);
    QFETCH(bool, theirs);
    QFETCH(uint, mode);
    QFETCH(QString, says);
    QFETCH(bool, inPlace);
    if (geteuid() != 0)
        QSKIP("files of other users, and users to save them, can be made only as root");
    const uid_t operatorUser = 4301;
    const uid_t otherUser = 4302;
    const gid_t show = 4243;
    QVERIFY(::chmod(QFile::encodeName(_dir->path()).constData(), 0755) == 0);

    std::unique_ptr<SmallDisk> disk;
    QString folder = path(QStringLiteral("shows"));
    if (where == QLatin1String("read-only disk")) {
        disk = std::make_unique<SmallDisk>(1024 * 1024);
        if (!disk->ok())
            QSKIP(qPrintable(disk->why()));
        folder = disk->filePath(QStringLiteral("shows"));
    }
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QLatin1Char('/') + name;
    QVERIFY(writeAll(file, knownDocument()));
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray fileName = QFile::encodeName(file);
    uid_t owner = theirs ? otherUser : operatorUser;
    gid_t group = owner;
    if (where == QLatin1String("own")) {
        QVERIFY(::chown(folderName.constData(), operatorUser, operatorUser) == 0);
        QVERIFY(::chmod(folderName.constData(), 0755) == 0);
    } else if (where == QLatin1String("group")) {
        QVERIFY(::chown(folderName.constData(), 0, show) == 0);
        QVERIFY(::chmod(folderName.constData(), 02775) == 0);
        group = show;
    } else if (where == QLatin1String("sticky")) {
        QVERIFY(::chown(folderName.constData(), 0, 0) == 0);
        QVERIFY(::chmod(folderName.constData(), 01777) == 0);
    } else {
        owner = group = 0; // root's, saved by root
    }
    QVERIFY(::chown(fileName.constData(), owner, group) == 0);
    QVERIFY(::chmod(fileName.constData(), mode) == 0);
    if (disk)
        QVERIFY2(disk->makeReadOnly(), qPrintable(disk->why()));
    const QByteArray before = readAll(file);
    const QString placeBefore = placeOf(file);

    MachineData record = knownRecord();
    record.B_Genlock = 2; // the edit
    SaveSeen seen;
    if (disk) {
        LogCapture log;
        seen.result = ProjectFile::Save(record, file);
        seen.log = log.lines();
    } else {
        seen = inProcessOf(operatorUser, operatorUser, {show}, [&] { return ProjectFile::Save(record, file); });
    }
    QVERIFY2(seen.failed.isEmpty(), qPrintable(seen.failed));
    const ProjectFileResult& r = seen.result;
    const QString log = seen.log.join(QLatin1Char('\n'));
    // Nothing said of what did not happen (a new file's owner).
    QVERIFY2(!log.contains(QLatin1String("could not all be kept")), qPrintable(log));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{name});

    if (says.isEmpty()) {
        QVERIFY2(r.ok, qPrintable(r.message + QLatin1Char('\n') + log));
        QCOMPARE(r.outcome, SaveOutcome::Written);
        QCOMPARE(readAll(file), ProjectFile::Document(record));
        // In place: the same file, its owner, group and mode; as a new file:
        // the operator's own, with the mode.
        const QString placeAfter = placeOf(file);
        if (inPlace)
            QCOMPARE(placeAfter, placeBefore);
        else
            QVERIFY2(placeAfter != placeBefore && placeAfter.section(QLatin1Char(' '), 2)
                         == placeBefore.section(QLatin1Char(' '), 2),
                     qPrintable(placeBefore + QStringLiteral(" / ") + placeAfter));
        return;
    }
    const QString reason = says == QLatin1String("not writable")
        ? QStringLiteral("Existing file is not writable")
        : says;
    QVERIFY(!r.ok);
    QCOMPARE(r.outcome, SaveOutcome::NotWritten);
    QVERIFY2(r.message.endsWith(QStringLiteral("could not be saved: ") + reason), qPrintable(r.message));
    QVERIFY(readAll(file) == before);
    QCOMPARE(placeOf(file), placeBefore);
}

void TestProjectFile::longNamesOnAStick_data()
{
    // A stick's file system (exFAT here; vfat alike) takes names of up to 255
    // UTF-16 units, which Linux reports as 1530 bytes (255 characters of up
    // to 6 bytes each). A name without room for the toolkit's temporary name
    // beside it is saved as a new file all the same.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("over"); // an earlier file is there (else: a new one)
    QTest::addColumn<QString>("says"); // empty: saved
    const QString ascii250 = QString(245, QLatin1Char('a')) + QStringLiteral(".KPro");
    QTest::newRow("250 characters, over the earlier file") << ascii250 << true << "";
    QTest::newRow("250 characters, a new file") << ascii250 << false << "";
    QTest::newRow("250 Chinese characters, 740 bytes, over the earlier file")
        << QString(245, QChar(0x821E)) + QStringLiteral(".KPro") << true << "";
    QTest::newRow("255 Chinese characters, the longest name, a new file")
        << QString(250, QChar(0x821E)) + QStringLiteral(".KPro") << false << "";
    QTest::newRow("256 characters: too long there, nothing written")
        << QString(251, QLatin1Char('c')) + QStringLiteral(".KPro") << false << "File name too long";
}

void TestProjectFile::longNamesOnAStick()
{
    POSIX_FILES_REQUIRED();
    FAULTIO_REQUIRE_LOADED();
    QFETCH(QString, name);
    QFETCH(bool, over);
    QFETCH(QString, says);
    if (geteuid() != 0)
        QSKIP("a stick's file system can be mounted only as root");
    ExfatStick stick;
    if (!stick.ok())
        QSKIP(qPrintable(QStringLiteral("no exFAT stick can be mounted here: ") + stick.why()));
    // What Linux reports for vfat and exFAT, where FUSE reports 255.
    faultio::NameMaxReport reported(1530, stick.path() + QLatin1Char('*'));
    QCOMPARE(::pathconf(QFile::encodeName(stick.path()).constData(), _PC_NAME_MAX), 1530L);
    const QString folder = stick.path() + QStringLiteral("/shows");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QLatin1Char('/') + name;
    if (over)
        QVERIFY(writeAll(file, knownDocument()));
    const quint64 earlier = inodeOf(file);
    MachineData record = knownRecord();
    record.B_Genlock = 2;

    LogCapture log;
    const ProjectFileResult r = ProjectFile::Save(record, file);
    const QString logged = log.lines().join(QLatin1Char('\n'));
    QVERIFY2(!logged.contains(QLatin1String("in place")), qPrintable(logged));
    if (!says.isEmpty()) {
        QVERIFY(!r.ok);
        QCOMPARE(r.outcome, SaveOutcome::NotWritten);
        QVERIFY2(r.message.endsWith(QStringLiteral("could not be saved: ") + says), qPrintable(r.message));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList());
        return;
    }
    QVERIFY2(r.ok, qPrintable(r.message + QLatin1Char('\n') + logged));
    QCOMPARE(r.outcome, SaveOutcome::Written);
    QCOMPARE(readAll(file), ProjectFile::Document(record));
    if (over)
        QVERIFY2(inodeOf(file) != earlier, "the earlier file was written in place");
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{name});
}

void TestProjectFile::leavingWithoutAProject()
{
    // A session that holds no project has nothing to save: that is no
    // failure, and nothing is written.
    CurrentProject session;
    XmlReader xml;
    MachineData record;
    QVERIFY(session.Open(xml, record, QString()).notFound);
    const ProjectFileResult r = session.SaveBack(xml, record);
    QVERIFY(r.ok);
    QCOMPARE(r.outcome, SaveOutcome::NothingToSave);
    QVERIFY(r.message.isEmpty());
    QCOMPARE(QDir(_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

int main(int argc, char** argv)
{
    // Some cases make file syncs fail: the fault shim goes into this process.
    faultio::preloadSelf(argc, argv);
    QCoreApplication app(argc, argv);
    TestProjectFile test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_project_file.moc"
