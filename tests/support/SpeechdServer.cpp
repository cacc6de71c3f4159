/*
 * Launches a child server with posix_spawnp from a folder of generated files, polls until its
 * socket answers, and tears both down again. Start records its progress in the folder path and the
 * process id, and Stop undoes whichever of the two is set, so it can follow a start that failed at
 * any step. Error text is gathered from the server's log, so it has to be read before Stop deletes
 * the folder. The queue at the end shares nothing with the server; its mutex guards only the list
 * of waiting functions.
 */
#include "support/SpeechdServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

// A refused or missing socket just gives false, so the caller can poll with it. The probe
// connection is closed at once and sends nothing.
bool CanConnect(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  ::close(fd);
  return ok;
}

// Tries each PATH entry in turn, so "/usr/local/bin:/usr/bin" tests two candidate files. Empty
// entries are skipped, and an unset PATH falls back to two standard folders.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace

SpeechdServer::~SpeechdServer() {
  Stop();
}

bool SpeechdServer::Start() {
  namespace fs = std::filesystem;
  if (!OnPath("speech-dispatcher")) {
    mWhy = "speech-dispatcher is not installed (Debian package speech-dispatcher)";
    return false;
  }
  const char* module = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng";
  if (::access(module, X_OK) != 0) {
    mWhy = "its espeak-ng output module is not installed (speech-dispatcher-espeak-ng)";
    return false;
  }
  char pattern[] = "/tmp/spdtest_XXXXXX";  // short: a socket path has 108 bytes at most
  if (!::mkdtemp(pattern)) {
    mWhy = "no temporary folder";
    return false;
  }
  mDir = pattern;
  fs::create_directories(mDir / "conf/modules");
  fs::create_directories(mDir / "log");
  fs::create_directories(mDir / "home");
  mSocket = (mDir / "sock").string();
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before the server is spawned.
  std::ofstream(mDir / "conf/speechd.conf")
      << "LogLevel 3\n"
      << "LogDir \"" << (mDir / "log").string() << "\"\n"
      << "AudioOutputMethod \"libao\"\n"
      << "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
      << "DefaultModule espeak-ng\n"
      << "DefaultLanguage \"en\"\n";
  std::ofstream(mDir / "conf/modules/espeak-ng.conf") << "# defaults\n";
  // libao writes to its null driver: no sound card is needed.
  std::ofstream(mDir / "home/.libao") << "default_driver=null\n";

  // Inherited variables with these prefixes are dropped before the private values are added, so no
  // name appears twice with the user's value first.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    for (const char* key : {"HOME=", "XDG_", "SPEECHD_", "DBUS_SESSION", "PULSE_"})
      if (v.rfind(key, 0) == 0) v.clear();
    if (!v.empty()) env.push_back(v);
  }
  std::string home = (mDir / "home").string();
  env.push_back("HOME=" + home);
  env.push_back("XDG_RUNTIME_DIR=" + mDir.string());
  env.push_back("XDG_CONFIG_HOME=" + home + "/.config");
  env.push_back("XDG_CACHE_HOME=" + home + "/.cache");
  env.push_back("XDG_DATA_HOME=" + home + "/.local/share");
  std::vector<std::string> args = {"speech-dispatcher",
                                   "-s",
                                   "-t",
                                   "0",
                                   "-c",
                                   "unix_socket",
                                   "-S",
                                   mSocket,
                                   "-C",
                                   (mDir / "conf").string(),
                                   "-P",
                                   (mDir / "pid").string(),
                                   "-L",
                                   (mDir / "log").string()};
  // These arrays point into the strings of args and env, so neither vector may change from here
  // until the spawn. Both lists must end in a null pointer.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // With group 0 the child leads a new group whose id equals its own pid, which is what lets Stop
  // signal the group as -mPid.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  std::string out = (mDir / "log/stdout.txt").string();
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT, 0644);
  // File actions run in the order they were added, so stderr is copied from stdout after that
  // already points to the file.
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, "speech-dispatcher", &files, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  // posix_spawnp returns the error number itself, so rc is what goes to strerror.
  if (rc != 0) {
    mWhy = std::string("speech-dispatcher cannot be run: ") + std::strerror(rc);
    return false;
  }
  mPid = pid;

  // Ready once its socket accepts a connection; a server that exits has failed.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(mPid, &status, WNOHANG) == mPid) {
      // waitpid has already reaped the child, so the id is forgotten and Stop cannot signal a
      // process that reuses it.
      mPid = -1;
      mWhy = "speech-dispatcher exited at start: " + LogTail();
      return false;
    }
    if (CanConnect(mSocket)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // poll interval
  }
  // The reason is built first because Stop removes the log that LogTail reads.
  mWhy = "speech-dispatcher did not answer within 20 s: " + LogTail();
  Stop();
  return false;
}

std::string SpeechdServer::LogTail() const {
  std::ifstream in(mDir / "log/speech-dispatcher.log");
  std::string line, last;
  std::vector<std::string> lines;
  while (std::getline(in, line))
    if (line.find("ERROR") != std::string::npos || line.find("Error") != std::string::npos)
      lines.push_back(line);
  // Keeps the last three matches: with five lines it starts at index 2, with three or fewer at 0.
  for (std::size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); ++i)
    last += lines[i] + " ";
  return last.empty() ? "no error logged" : last;
}

void SpeechdServer::Stop() {
  if (mPid > 0) {
    ::kill(-mPid, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() < deadline) {
      gone = ::waitpid(mPid, &status, WNOHANG) == mPid;
      if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!gone) {
      ::kill(-mPid, SIGKILL);
      ::waitpid(mPid, &status, 0);
    }
    // Its output modules had the signal too, and end when their pipe to it closes.
    mPid = -1;
  }
  if (!mDir.empty()) {
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // matters because the destructor comes through here.
    std::error_code ec;
    std::filesystem::remove_all(mDir, ec);
    mDir.clear();
  }
}

void PostQueue::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mMutex);
  mQueue.push_back(std::move(fn));
}

// The list is swapped out under the lock and run after it is released, so a function may itself
// call Post without deadlock; what it posts waits for the next Drain.
std::size_t PostQueue::Drain() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    run.swap(mQueue);
  }
  for (auto& fn : run) fn();
  return run.size();
}

}  // namespace testsupport
