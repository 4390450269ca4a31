#include "SingleInstance.h"

#include "ScriptHooks.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSocketNotifier>
#include <QWidget>

#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The socket file beside a claim's lock, through which a refused second
// process asks the first to come forward. A plain local socket: the program
// needs no network library for it, and start-up loads none.
QByteArray SocketPath(const QString& lockPath)
{
    QString path = lockPath;
    path.chop(int(sizeof(".lock")) - 1);
    return (path + QStringLiteral(".sock")).toLocal8Bit();
}

bool SocketAddress(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= int(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// A claim: the locked file and the socket it listens on.
class InstanceClaim {
public:
    InstanceClaim(int fd, const QByteArray& socketPath) : m_fd(fd), m_path(socketPath)
    {
        sockaddr_un address;
        if (!QCoreApplication::instance() || !SocketAddress(m_path, address))
            return;
        // The lock is ours, so a socket file left there is a dead process's.
        unlink(m_path.constData());
        m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (m_listener < 0)
            return;
        if (bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
            || listen(m_listener, 4) != 0) {
            close(m_listener);
            m_listener = -1;
            return;
        }
        m_notifier = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [listener = m_listener] {
            for (int peer; (peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                close(peer);
            BringForward();
        });
    }
    ~InstanceClaim()
    {
        m_notifier.reset();
        if (m_listener >= 0) {
            close(m_listener);
            unlink(m_path.constData());
        }
        close(m_fd);
    }

private:
    static void BringForward()
    {
        QWidget* window = QApplication::activeWindow();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!window && w->isVisible())
                window = w;
        if (window) {
            // Forward as it was: a minimised window comes back to its size
            // before, and a maximised one stays maximised.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
            window->raise();
            window->activateWindow();
        }
    }

    int m_fd;
    QByteArray m_path;
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

CString g_className;
std::map<QString, std::unique_ptr<InstanceClaim>>& Claims()
{
    static std::map<QString, std::unique_ptr<InstanceClaim>> claims;
    return claims;
}

// The folder of the user's claims: the runtime folder, else one in /tmp of this user.
QString ClaimFolder()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStringLiteral("/tmp/vornal-%1").arg(getuid());
    QDir().mkpath(folder);
    return folder;
}

// A name safe as a file and socket name, the same for the same class and title.
QString ClaimKey(const QString& className, const QString& title)
{
    QByteArray text = (className + QStringLiteral("\n") + title).toUtf8();
    QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(24);
    return QStringLiteral("vornal-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

void AskToComeForward(const QByteArray& socketPath)
{
    sockaddr_un address;
    if (!SocketAddress(socketPath, address))
        return;
    const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (peer < 0)
        return;
    // A local connect is answered at once by the listener's backlog; the
    // first process brings its window forward when its event loop sees it.
    connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    close(peer);
}

} // namespace

void SetMyClassName(const char* name)
{
    CString next(name ? name : "");
    if (next != g_className)
        Claims().clear();
    g_className = next;
}

CString GetMyClassName()
{
    return g_className;
}

int FirstInstance(const char* className, const char* title)
{
    QString name = className ? QString::fromUtf8(className) : g_className.ToQString();
    QString key = ClaimKey(name, title ? QString::fromUtf8(title) : QString());
    if (Claims().count(key))
        return 1;
    QString path = ClaimFolder() + QStringLiteral("/") + key + QStringLiteral(".lock");
    int fd = open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return 1; // nowhere to keep a claim: never keep the user out because of it
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        AskToComeForward(SocketPath(path));
        if (title && *title)
            appcore::ScriptLog(std::string("Окно «") + title + "» уже открыто другой программой: "
                               "оно выведено вперёд, вторая не запускается.");
        else
            appcore::ScriptLog("Программа с этим сервером, базой данных, рабочим местом и пользователем уже "
                               "запущена: её окно выведено вперёд, вторая не запускается.");
        return 0;
    }
    Claims()[key] = std::make_unique<InstanceClaim>(fd, SocketPath(path));
    return 1;
}
