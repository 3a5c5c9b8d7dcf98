/*
 * Plays the host platform for the game on the desktop, as one shared object. File calls first pass
 * through Resolve, which confines names to the host folder, and then work synchronously. Scene and
 * show callbacks go through the main-thread task queue instead, so they run after the call that
 * caused them has returned. Opening the side bar links the parts: it replaces the launch options
 * and then raises a show. The accelerometer calls are passed on to a connected source, with a flag
 * that remembers whether it was started.
 */
#include "services/host/MiniGameHost.h"

#include <filesystem>

#include "core/settings/Settings.h"
#include "core/tasks/MainThreadTaskQueue.h"
#include "services/host/DataFolder.h"
#include "services/host/TextFile.h"
#include "services/web/HttpWorker.h"

MiniGameHost& MiniGameHost::Instance() {
  static MiniGameHost host;
  return host;
}

MiniGameHost::MiniGameHost() { Reset(); }

void MiniGameHost::Reset() {
  folder_.clear();
  sideBarOffered_ = true;
  showCallbacks_.clear();
  launchOptions_ = LaunchOptionsFor(Settings::Instance().Get("launch_location"));
  // Must come before the pointer and the flag are cleared, because both are needed to tell a
  // running source to stop.
  if (acceleration_ && accelerometerOn_) acceleration_->Stop();
  acceleration_ = nullptr;
  accelerometerOn_ = false;
}

void MiniGameHost::SetFolder(const std::string& folder) { folder_ = folder; }

std::string MiniGameHost::Folder() const { return folder_.empty() ? DataFolder::Path() : folder_; }

std::optional<std::string> MiniGameHost::Resolve(const std::string& path) const {
  // Only plain names below the folder: the host's file system is the folder and nothing else.
  const std::filesystem::path relative(path);
  // An absolute name has to be refused here, since joining it to the folder with "/" would discard
  // the folder and give the absolute path itself.
  if (path.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  for (const auto& part : relative) {
    // Refused wherever it stands: "saves/../a.txt" fails too, although it would end up inside the
    // folder.
    if (part == "..") return std::nullopt;
  }
  return (std::filesystem::path(Folder()) / relative).string();
}

bool MiniGameHost::existsSync(const std::string& path) const {
  const auto full = Resolve(path);
  std::error_code ec;
  // A refused name counts as missing, and so does a directory. The error-code overload keeps file
  // system errors from throwing.
  return full && std::filesystem::is_regular_file(*full, ec);
}

std::optional<std::string> MiniGameHost::readFileSync(const std::string& path,
                                                      const std::string& encoding) const {
  const auto full = Resolve(path);
  if (!full || encoding != "utf8") return std::nullopt;
  return TextFile::Read(*full);
}

bool MiniGameHost::writeFileSync(const std::string& path, const std::string& text,
                                 const std::string& encoding) {
  const auto full = Resolve(path);
  if (!full || encoding != "utf8") return false;
  std::error_code ec;
  // Lets a name such as "saves/a.txt" work before "saves" exists. The error is not examined,
  // because the write below then fails and returns false.
  std::filesystem::create_directories(std::filesystem::path(*full).parent_path(), ec);
  return TextFile::Write(*full, text, nullptr);
}

void MiniGameHost::LoadBundle(const std::string& url, BundleCallback onLoaded) {
  HttpRequest request;
  request.method = HttpRequest::Method::Get;
  request.url = url;
  HttpWorker::Instance().Send(std::move(request),
                              [onLoaded = std::move(onLoaded)](const HttpResponse& response) {
                                if (response.ok && onLoaded) onLoaded(response.body);
                              });
}

void MiniGameHost::SetSideBarOffered(bool offered) { sideBarOffered_ = offered; }

void MiniGameHost::checkScene(const std::string& scene, SceneCallbacks callbacks) {
  // Decided at the time of the call, so a later SetSideBarOffered does not change an answer
  // already queued.
  const bool exists = sideBarOffered_ && scene == "sidebar";
  MainThreadTaskQueue::EnqueueTask([exists, callbacks = std::move(callbacks)] {
    if (callbacks.success) callbacks.success(exists);
    if (callbacks.complete) callbacks.complete();
  });
}

void MiniGameHost::navigateToScene(const nlohmann::json& options, NavigateCallbacks callbacks) {
  // The object test comes first because value() throws on any other JSON type; null or an array
  // therefore just counts as a scene that is not offered.
  const bool sideBar = options.is_object() && options.value("scene", std::string()) == "sidebar";
  const bool opened = sideBar && sideBarOffered_;
  MainThreadTaskQueue::EnqueueTask([this, opened, callbacks = std::move(callbacks)] {
    if (opened) {
      if (callbacks.success) callbacks.success();
    } else if (callbacks.error) {
      callbacks.error(-1, "scene not offered");
    }
    if (callbacks.complete) callbacks.complete();
    if (opened) {
      // The options are replaced before the show is queued, and EmitShow adds a task of its own,
      // so success and complete have run before any show callback hears "sidebar_card".
      SetLaunchOptions(LaunchOptionsFor("sidebar_card"));
      EmitShow();
    }
  });
}

void MiniGameHost::onShow(ShowCallback callback) {
  if (callback) showCallbacks_.push_back(std::move(callback));
}

void MiniGameHost::SetLaunchOptions(nlohmann::json options) {
  // Keeps launchOptions_ an object whatever is passed in, so listeners can look up keys without
  // testing the type.
  launchOptions_ = options.is_object() ? std::move(options) : nlohmann::json::object();
}

nlohmann::json MiniGameHost::LaunchOptionsFor(const std::string& launchLocation) {
  nlohmann::json options = nlohmann::json::object();
  if (launchLocation.empty()) return options;
  // Only the first slash splits: "feed/card/2" gives launchFrom "feed" and location "card/2",
  // while "sidebar_card" has no slash and gets launchFrom "homepage".
  const size_t slash = launchLocation.find('/');
  if (slash == std::string::npos) {
    options["launchFrom"] = "homepage";
    options["location"] = launchLocation;
  } else {
    options["launchFrom"] = launchLocation.substr(0, slash);
    options["location"] = launchLocation.substr(slash + 1);
  }
  return options;
}

void MiniGameHost::EmitShow() {
  MainThreadTaskQueue::EnqueueTask([this] {
    // Read when the task runs, so options set after EmitShow but before that moment still count.
    // The copy gives all callbacks of one show the same options, even if one of them sets new
    // ones.
    const nlohmann::json options = launchOptions_;
    // A callback may register another; it hears the next show.
    const auto callbacks = showCallbacks_;
    for (const auto& callback : callbacks) callback(options);
  });
}

void MiniGameHost::SetAccelerationSource(std::shared_ptr<HostAccelerometerSource> source) {
  // The old source is stopped while it is still held. The new one stays idle until
  // startAccelerometer is called again, as the listener is not kept here.
  if (acceleration_ && accelerometerOn_) acceleration_->Stop();
  acceleration_ = std::move(source);
  accelerometerOn_ = false;
}

bool MiniGameHost::startAccelerometer(HostAccelerometerSource::Listener callback) {
  if (!acceleration_) return false;
  acceleration_->Start(std::move(callback));
  accelerometerOn_ = true;
  return true;
}

void MiniGameHost::stopAccelerometer() {
  // Stop reaches the source only after a start, so a second call in a row does nothing.
  if (acceleration_ && accelerometerOn_) acceleration_->Stop();
  accelerometerOn_ = false;
}
