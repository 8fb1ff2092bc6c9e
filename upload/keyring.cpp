#include "upload/keyring.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

const QString kService = QStringLiteral("zendrel-upload");

// Runs a keychain job to its end; its error code.
QKeychain::Error RunJob(QKeychain::Job& job, const std::string& key) {
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  job.setKey(QString::fromStdString(key));
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
  return job.error();
}

}  // namespace

bool TKeyring::Available() {
  if (!available_) {
    // A lookup of a key that nobody writes tells a keyring that answers from one that is absent.
    QKeychain::ReadPasswordJob job(kService);
    const QKeychain::Error e = RunJob(job, "zendrel-upload keyring probe");
    available_ = e == QKeychain::NoError || e == QKeychain::EntryNotFound;
  }
  return *available_;
}

std::optional<std::string> TKeyring::Read(const std::string& key) {
  if (!Available()) return std::nullopt;
  QKeychain::ReadPasswordJob job(kService);
  if (RunJob(job, key) != QKeychain::NoError) return std::nullopt;
  return job.textData().toStdString();
}

bool TKeyring::Write(const std::string& key, const std::string& password) {
  if (!Available()) return false;
  QKeychain::WritePasswordJob job(kService);
  job.setTextData(QString::fromStdString(password));
  return RunJob(job, key) == QKeychain::NoError;
}

void TKeyring::Forget(const std::string& key) {
  if (!Available()) return;
  QKeychain::DeletePasswordJob job(kService);
  RunJob(job, key);
}
