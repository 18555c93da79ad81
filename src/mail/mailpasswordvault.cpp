#include "mail/mailpasswordvault.h"

#include "store/workstationsettings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {
const QString Service = QStringLiteral("Linkstar");
const QString SecretService = QStringLiteral("org.freedesktop.secrets");
} // namespace

MailPasswordVault::MailPasswordVault(WorkstationSettings& workstation)
    : m_workstation(workstation)
{
}

bool MailPasswordVault::keyringPresent()
{
    // Without a session bus address the keyring libraries would try to start a bus of their own.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusConnectionInterface* names = bus.interface();
    return names->isServiceRegistered(SecretService).value() ||
           names->activatableServiceNames().value().contains(SecretService);
}

// One entry per settings file: two data sets on one computer keep their own passwords.
QString MailPasswordVault::keyringKey() const
{
    return QStringLiteral("mail password ") + QFileInfo(m_workstation.path()).absoluteFilePath();
}

bool MailPasswordVault::run(QKeychain::Job* job, const std::function<void(QKeychain::Job*)>& done)
{
    // A job that outlives the wait deletes itself when it ends; the loop's end cuts it off from here.
    job->setAutoDelete(true);
    QEventLoop loop;
    bool succeeded = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* finished) {
        succeeded = finished->error() == QKeychain::NoError;
        if (succeeded && done)
            done(finished);
        loop.quit();
    });
    QTimer::singleShot(KeyringWaitMs, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
    return succeeded;
}

QString MailPasswordVault::readKeyring(bool& ok) const
{
    ok = false;
    if (!keyringPresent())
        return QString();
    auto* job = new QKeychain::ReadPasswordJob(Service);
    job->setKey(keyringKey());
    QString password;
    ok = run(job, [&password](QKeychain::Job* finished) {
        password = static_cast<QKeychain::ReadPasswordJob*>(finished)->textData();
    });
    return password;
}

QString MailPasswordVault::password() const
{
    bool ok = false;
    const QString kept = readKeyring(ok);
    return ok ? kept : m_workstation.mailPassword();
}

bool MailPasswordVault::inKeyring() const
{
    bool ok = false;
    readKeyring(ok);
    return ok;
}

void MailPasswordVault::keep(const QString& password)
{
    bool inKeyring = false;
    if (keyringPresent()) {
        if (!password.isEmpty()) {
            auto* job = new QKeychain::WritePasswordJob(Service);
            job->setKey(keyringKey());
            job->setTextData(password);
            inKeyring = run(job);
        }
        // An earlier password left in the keyring would be read before the file's.
        if (!inKeyring) {
            auto* job = new QKeychain::DeletePasswordJob(Service);
            job->setKey(keyringKey());
            run(job);
        }
    }
    m_workstation.setMailPassword(inKeyring ? QString() : password);
}
