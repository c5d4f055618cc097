/*
 * Captures the screen into memory, queues the pixels for writing, and serves a photo from memory
 * first and from its file after that. The last capture's image is shared between this class and
 * the writer until a texture takes over here. Saving to the library goes through a permission
 * check, a wait for pixels still being decoded, and then Save. The writer and the library are made
 * on first use, so code that merely looks or waits tests the pointers instead of creating them.
 */
#include "game/photos/ScreenShotHandler.h"

#include <utility>

#include "engine/image/Png.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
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

}  // namespace

void ScreenShotHandler::TakeScreenShot(int id) { cache = StartRoutine(Capture(id)); }

Engine::Routine ScreenShotHandler::Capture(int id) {
    co_await Engine::WaitEndOfFrame();
    auto rgb = std::make_shared<Engine::Image>();
    // Leaving here keeps the previous capture's id, pixels and texture untouched.
    if (!Engine::ScreenCapture::CaptureAsImage(*rgb)) co_return;  // logged
    _lastId = id;
    _lastPixels = rgb;
    // The same id can be taken twice; without this reset CapturedTexture would return the older
    // picture while its texture is still held somewhere.
    _lastTexture.reset();
    Writer().Enqueue(PhotoPath(id), std::move(rgb));
}

// Tries the live texture, then the last capture's pixels, then the writer's queue, which covers
// earlier captures whose files are not complete yet.
std::shared_ptr<Engine::Texture> ScreenShotHandler::CapturedTexture(int id) {
    if (id == _lastId) {
        if (auto live = _lastTexture.lock()) return live;
    }
    std::shared_ptr<const Engine::Image> pixels = id == _lastId ? _lastPixels : nullptr;
    if (!pixels && _writer) pixels = _writer->Pending(PhotoPath(id));
    if (!pixels) return nullptr;
    // Copies the image, because the writer may still be reading the shared one.
    auto tex = TextureFrom(*pixels);
    if (id == _lastId) {
        // Held weakly, so the handler does not keep a screen-sized texture alive; once its users
        // drop it, the photo comes from the writer or the file.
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
        StartRoutine(SaveWhenDecoded(std::move(tex), album, fileName, std::move(onComplete)));
        return;
    }
    Save(tex, album, fileName, onComplete);
}

// Takes its arguments by value: the routine goes on after SaveToGallery has returned, when
// references to the caller's strings could dangle.
Engine::Routine ScreenShotHandler::SaveWhenDecoded(std::shared_ptr<Engine::Texture> tex, std::string album,
                                                   std::string fileName, std::function<void(bool)> onComplete) {
    // Holding the texture keeps its decode wanted, so it arrives.
    co_await Engine::WaitUntil([tex] { return !tex->IsPending(); });
    Save(tex, album, fileName, onComplete);
}

void ScreenShotHandler::Save(const std::shared_ptr<Engine::Texture>& tex, const std::string& album,
                             const std::string& fileName, const std::function<void(bool)>& onComplete) {
    // Waiting ends when decoding is over, not when it succeeded, so a failed texture arrives here
    // too and is reported as false.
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
    // The library gives its own answer at the save, so the permission is asked for here as well if
    // it is no longer granted.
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

void ScreenShotHandler::OnApplicationQuit() { Finish(); }

void ScreenShotHandler::OnApplicationPause(bool paused) {
    if (paused) WaitIdle();
}
void ScreenShotHandler::OnDestroy() { Finish(); }

// Runs at quit and again at destruction; the second time the library is already gone and the reset
// does nothing.
void ScreenShotHandler::Finish() {
    // A photo taken just before quitting is still written; saves under way finish.
    if (_writer) _writer->Join();
    _library.reset();
}

Engine::PhotoWriter& ScreenShotHandler::Writer() {
    if (!_writer) _writer = std::make_unique<Engine::PhotoWriter>();
    return *_writer;
}

Engine::PhotoLibrary& ScreenShotHandler::Library() {
    if (!_library) _library = std::make_unique<Engine::PhotoLibrary>();
    return *_library;
}

}  // namespace Gallery
