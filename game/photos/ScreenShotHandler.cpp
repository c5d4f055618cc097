#include "game/photos/ScreenShotHandler.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/image/Png.h"
#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "game/core/Format.h"
#include "game/data/PhotoFiles.h"

namespace Gallery {
namespace {

std::shared_ptr<Engine::Texture> TextureFrom(Engine::Image pixels, bool standIn = false) {
    pixels.name.clear();  // photo textures carry no name
    auto tex = std::make_shared<Engine::Texture>(Engine::Image{});
    tex->SetPixels(std::move(pixels), standIn);
    return tex;
}

// The photo number of a file named "<n>.png" (n written without leading zeros), else -1.
int PhotoNumber(const std::string& fileName) {
    constexpr std::string_view kExt = ".png";
    if (fileName.size() <= kExt.size() || !fileName.ends_with(kExt)) return -1;
    const std::string digits = fileName.substr(0, fileName.size() - kExt.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    if (digits.size() > 1 && digits[0] == '0') return -1;
    return std::stoi(digits);
}

bool IsWholePng(const std::string& path) {
    std::string bytes;
    Engine::Image img;
    return Engine::FileSystem::Exists(path) && Engine::FileSystem::ReadFile(path, bytes) &&
           Engine::DecodePng(bytes, img, nullptr);
}

}  // namespace

void ScreenShotHandler::TidyFiles(int level, const std::string& album) {
    const std::string dir = Engine::DataFolder::Path();
    std::vector<Engine::FileSystem::LeftoverTemp> left = Engine::FileSystem::LeftoverTemps(dir);
    // Newest first: of several cut-off writes of one photo, the last one taken wins.
    std::sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a.written > b.written; });
    for (const auto& temp : left) {
        const int id = PhotoNumber(std::filesystem::path(temp.target).filename().string());
        if (id >= 0 && id < level && IsWholePng(temp.path)) {
            std::error_code ec;
            const auto placed = std::filesystem::last_write_time(temp.target, ec);
            if ((ec || placed < temp.written || !IsWholePng(temp.target)) &&
                Engine::FileSystem::Rename(temp.path, temp.target)) {
                Engine::Log::Info("photos", "photo ", id, " recovered from a write that was cut off");
                continue;
            }
        }
        if (Engine::FileSystem::RemoveFile(temp.path)) {
            Engine::Log::Info("storage", "removed ", temp.path, ", left by a write that did not finish");
        }
    }
    if (!left.empty()) Engine::FileSystem::SyncFolder(dir);
    Engine::PhotoLibrary::RemoveLeftovers(album);
}

void ScreenShotHandler::TakeScreenShot(int id) { cache = StartRoutine(Capture(id)); }

Engine::Routine ScreenShotHandler::Capture(int id) {
    co_await Engine::WaitEndOfFrame();
    auto rgb = std::make_shared<Engine::Image>();
    if (!Engine::ScreenCapture::CaptureAsImage(*rgb)) co_return;  // logged
    _lastId = id;
    _lastPixels = rgb;
    _lastTexture.reset();
    _unwritten.reset();
    Writer().Enqueue(PhotoPath(id), std::move(rgb));
}

std::shared_ptr<Engine::Texture> ScreenShotHandler::CapturedTexture(int id) {
    if (id == _lastId) {
        if (auto live = _lastTexture.lock()) return live;
    }
    std::shared_ptr<const Engine::Image> pixels = id == _lastId ? _lastPixels : nullptr;
    if (!pixels && _writer) pixels = _writer->Pending(PhotoPath(id));
    if (!pixels) return nullptr;
    auto tex = TextureFrom(*pixels);
    if (id == _lastId) {
        _lastTexture = tex;
        _lastPixels.reset();  // the texture holds them now (and the writer until the file is complete)
    }
    return tex;
}

std::shared_ptr<Engine::Texture> ScreenShotHandler::LoadScreenShot(int id) {
    if (auto captured = CapturedTexture(id)) return captured;
    Engine::Image img;
    if (Engine::LoadPngFile(PhotoPath(id), img)) return TextureFrom(std::move(img));
    Engine::Log::Warning("photos", "photo ", id, " cannot be shown: the placeholder instead");
    return TextureFrom(PlaceholderImage(Engine::Screen::Width(), Engine::Screen::Height()), /*standIn=*/true);
}

void ScreenShotHandler::SaveToGallery(std::shared_ptr<Engine::Texture> tex, const std::string& album,
                                      const std::string& fileName, std::function<void(bool)> onComplete) {
    if (Engine::PhotoLibrary::CheckPermission() != Engine::PhotoPermission::Granted) {
        RequestPermission(PermissionType::Write, MediaType::Image);
        return;
    }
    if (tex && tex->IsPending()) {
        // Holding the texture keeps its decode wanted, so it arrives.
        _waitingSaves.push_back({std::move(tex), album, fileName, std::move(onComplete)});
        return;
    }
    Save(tex, album, fileName, onComplete);
}

void ScreenShotHandler::Update() { SaveDecoded(); }

void ScreenShotHandler::SaveDecoded() {
    if (_waitingSaves.empty()) return;
    std::vector<WaitingSave> ready;
    std::erase_if(_waitingSaves, [&ready](WaitingSave& w) {
        if (w.tex->IsPending()) return false;
        ready.push_back(std::move(w));
        return true;
    });
    for (const WaitingSave& w : ready) Save(w.tex, w.album, w.fileName, w.onComplete);
}

void ScreenShotHandler::Save(const std::shared_ptr<Engine::Texture>& tex, const std::string& album,
                             const std::string& fileName, const std::function<void(bool)>& onComplete) {
    if (!tex || tex->GetState() != Engine::Texture::State::Ready || !tex->Pixels().IsValid()) {
        Engine::Log::Warning("photos", "not saved to the library: the photo could not be loaded");
        if (onComplete) onComplete(false);
        return;
    }
    // The texture's own pixels, kept alive by the texture until the library is done with them.
    std::shared_ptr<const Engine::Image> pixels(tex, &tex->Pixels());
    const Engine::PhotoPermission answer =
        Library().SaveImage(std::move(pixels), album, fileName, [onComplete](bool ok, const std::string&) {
            if (onComplete) onComplete(ok);
        });
    if (answer != Engine::PhotoPermission::Granted) RequestPermission(PermissionType::Write, MediaType::Image);
}

void ScreenShotHandler::RequestPermission(PermissionType, MediaType) {
    // The desktop library has one permission, for writing images.
    Library().RequestPermission([](Engine::PhotoPermission answer) {
        Engine::Log::Info("photos", Core::Format("Permission result: {0}", Engine::Device::PermissionName(answer)));
    });
}

void ScreenShotHandler::WaitIdle() {
    if (_writer) _writer->WaitIdle();
    if (_library) _library->WaitIdle();
}

void ScreenShotHandler::OnApplicationQuit() {
    // A save asked for while its photo was still being decoded: the decode hands its pixels over
    // through the main thread's queue, which no frame runs any more.
    if (!_waitingSaves.empty()) {
        GetGameObject().GetWorld().RunPostedUntil(
            [this] {
                return std::none_of(_waitingSaves.begin(), _waitingSaves.end(),
                                    [](const WaitingSave& w) { return w.tex->IsPending(); });
            },
            kQuitWait);
        SaveDecoded();
        if (!_waitingSaves.empty()) {
            Engine::Log::Warning("photos", "not saved to the library: the photo could not be read before quitting");
        }
    }
    Finish();
}

void ScreenShotHandler::OnApplicationPause(bool paused) {
    if (paused) WaitIdle();
}
void ScreenShotHandler::OnDestroy() { Finish(); }

void ScreenShotHandler::Finish() {
    _waitingSaves.clear();
    // A photo taken just before quitting is still written; saves under way finish.
    if (_writer) _writer->Join();
    _library.reset();
}

Engine::PhotoWriter& ScreenShotHandler::Writer() {
    if (!_writer) {
        Engine::World* world = &GetGameObject().GetWorld();
        Engine::Ref<ScreenShotHandler> self(this);
        _writer = std::make_unique<Engine::PhotoWriter>(Engine::PhotoWriterDef{
            .retryDelay = writeRetryDelay,
            .onWritten = [world, self](const std::string& path, bool ok) {
                if (ok) return;
                // Joined before the world ends: the world is there to take the report.
                world->Post([self, path] {
                    ScreenShotHandler* handler = self.Get();
                    if (handler && handler->_lastId >= 0 && path == PhotoPath(handler->_lastId)) {
                        // Shown from memory for the rest of the session.
                        handler->_unwritten = handler->CapturedTexture(handler->_lastId);
                    }
                    OnPhotoNotKept.Invoke();
                });
            }});
    }
    return *_writer;
}

Engine::PhotoLibrary& ScreenShotHandler::Library() {
    if (!_library) _library = std::make_unique<Engine::PhotoLibrary>();
    return *_library;
}

}  // namespace Gallery
