/*
 * Keeps passwords in the desktop's secret store through Qt Keychain, each under the key keyOf
 * makes from user and address. Read, write and remove each build a keychain job, start it and
 * block in a local event loop until the job's finished signal or the time limit, then turn the Qt
 * Keychain error into a SecretAnswer status with a reason. A removal that finds no entry counts as
 * done.
 */
#include "QtSecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace movrik {

namespace {

const QString service = QStringLiteral("Movrik");

// Error codes not named here come out as Failed, with the job's own error text as the reason.
SecretAnswer::Status statusOf(QKeychain::Error error) {
    switch (error) {
    case QKeychain::NoError:
        return SecretAnswer::Status::Done;
    case QKeychain::EntryNotFound:
        return SecretAnswer::Status::NotFound;
    // Without a secret service on the session bus, Qt Keychain reports only "other error".
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        return SecretAnswer::Status::Unavailable;
    default:
        return SecretAnswer::Status::Failed;
    }
}

// Runs a job and waits for it, at most timeout. The job deletes itself when it ends, even
// after the wait gave up on it.
template <typename Job, typename Prepare>
SecretAnswer run(const std::string& key, std::chrono::milliseconds timeout, Prepare prepare) {
    auto* job = new Job(service);
    job->setAutoDelete(true);
    // Without this, Qt Keychain could keep the password in a plain file when no store runs.
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(key));
    prepare(*job);

    // The answer starts as the time-out answer, so when the timer ends the wait before the job
    // finishes, it is returned as it stands.
    SecretAnswer answer{.status = SecretAnswer::Status::Unavailable,
                        .password = {},
                        .reason = "The desktop's secret store did not answer."};
    QEventLoop loop;
    // A job that finishes inside start() has already called quit, which does not stop a later
    // exec; this flag keeps the wait from then lasting the whole time limit.
    bool ended = false;
    // The loop is the connection's context, so the connection goes with the loop when run returns,
    // and a job finishing after a time-out never touches these locals.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        ended = true;
        answer.status = statusOf(done->error());
        if (answer.status == SecretAnswer::Status::Unavailable)
            answer.reason =
                "No secret store runs on this desktop (" + done->errorString().toStdString() + ").";
        else if (answer.status != SecretAnswer::Status::Done)
            answer.reason = done->errorString().toStdString();
        // Only a read job carries a password; the branch is chosen at compile time, so the cast is
        // always to the job's real type.
        if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>) {
            if (done->error() == QKeychain::NoError)
                answer.password =
                    static_cast<QKeychain::ReadPasswordJob*>(done)->textData().toStdString();
        }
        loop.quit();
    });
    // The timer's context is the loop as well, so it cannot fire once run has returned.
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    job->start();
    if (!ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return answer;
}

} // namespace

// User "anna" and address "book" give the key "anna@book".
std::string QtSecretStore::keyOf(const std::string& url, const std::string& user) {
    return user + "@" + url;
}

SecretAnswer QtSecretStore::read(const std::string& url, const std::string& user) {
    return run<QKeychain::ReadPasswordJob>(keyOf(url, user), timeout_, [](auto&) {});
}

SecretAnswer QtSecretStore::write(const std::string& url, const std::string& user,
                                  const std::string& password) {
    return run<QKeychain::WritePasswordJob>(keyOf(url, user), timeout_, [&password](auto& job) {
        job.setTextData(QString::fromStdString(password));
    });
}

SecretAnswer QtSecretStore::remove(const std::string& url, const std::string& user) {
    SecretAnswer answer =
        run<QKeychain::DeletePasswordJob>(keyOf(url, user), timeout_, [](auto&) {});
    // An entry that is not there is what a removal wants, so NotFound becomes Done with no reason.
    if (answer.status == SecretAnswer::Status::NotFound)
        answer = SecretAnswer{.status = SecretAnswer::Status::Done, .password = {}, .reason = {}};
    return answer;
}

} // namespace movrik
