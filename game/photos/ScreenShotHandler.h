// Takes, writes and loads the photos of finished makeovers, and copies a photo into the device's
// photo library. A persistent singleton of the start-up scene.
//   ScreenShotHandler::Instance()->TakeScreenShot(GameData::Level());  // at the end of this frame
//   auto tex = ScreenShotHandler::Instance()->LoadScreenShot(GameData::Level());
//   ScreenShotHandler::Instance()->SaveToGallery(tex, "Glamory", tex->Name(), [](bool saved) { ... });
// Photo n is "<data folder>/n.png", RGB at the screen size. Files are encoded and written off the
// frame loop, atomically; until a file is complete its photo is served from the captured pixels.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/device/PhotoLibrary.h"
#include "engine/image/PhotoWriter.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "game/core/Singletons.h"
#include "game/data/CapturedPhotos.h"

namespace Gallery {

enum class PermissionType : uint8_t { Read, Write };
enum class MediaType : uint8_t { Image, Video, Audio };

class ScreenShotHandler : public Core::DontDestroy<ScreenShotHandler>, public Data::CapturedPhotos {
public:
    // The capture routine started last.
    Engine::RoutineHandle cache;

    // Captures the screen at the end of this frame, after everything shown or hidden earlier in
    // the frame, as photo `id` (its file replaced). Headless, it makes this frame be drawn.
    void TakeScreenShot(int id);
    // Photo `id` as a texture: the captured pixels while they are in memory (shared with the
    // photo store), else decoded from its file; a missing or broken file gives the placeholder
    // (screen-sized, state StandIn). Never null.
    [[nodiscard]] std::shared_ptr<Engine::Texture> LoadScreenShot(int id);
    // Copies `tex` as a PNG into the photo library's album `album` under `fileName` (empty: a
    // name of the library's choosing). Not granted: asks for the permission and stops (the user
    // saves again after answering; `onComplete` does not run). Granted: waits for pixels still
    // being decoded, then saves; `onComplete(saved)` runs on the main thread when the library
    // reports back, saved = false when it could not save (a placeholder is never saved).
    void SaveToGallery(std::shared_ptr<Engine::Texture> tex, const std::string& album, const std::string& fileName,
                       std::function<void(bool saved)> onComplete);
    // Asks the user for the permission without blocking; the answer is logged as
    // "Permission result: <Granted|Denied|ShouldAsk>" when it arrives.
    void RequestPermission(PermissionType permissionType, MediaType mediaType);

    // Photo `id`'s texture when its captured pixels are in memory (taken this run and not yet
    // let go), else null. The texture is shared: asking again returns the same one while it lives.
    [[nodiscard]] std::shared_ptr<Engine::Texture> CapturedTexture(int id) override;
    // Tests and benchmarks: blocks until every photo is written and every library save is done
    // (their reports still arrive at the start of the next frame).
    void WaitIdle();

    void OnApplicationQuit() override;
    // Sent away: every photo file and library save under way is finished first (a phone may end
    // the app in the background); their reports arrive after the return.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Engine::Routine Capture(int id);
    Engine::Routine SaveWhenDecoded(std::shared_ptr<Engine::Texture> tex, std::string album, std::string fileName,
                                    std::function<void(bool)> onComplete);
    void Save(const std::shared_ptr<Engine::Texture>& tex, const std::string& album, const std::string& fileName,
              const std::function<void(bool)>& onComplete);
    void Finish();
    Engine::PhotoWriter& Writer();
    Engine::PhotoLibrary& Library();

    std::unique_ptr<Engine::PhotoWriter> _writer;  // made at the first capture
    std::unique_ptr<Engine::PhotoLibrary> _library;  // made at the first save or request
    // The last capture: its pixels until a texture is made from them, then that texture.
    int _lastId = -1;
    std::shared_ptr<const Engine::Image> _lastPixels;
    std::weak_ptr<Engine::Texture> _lastTexture;
};

}  // namespace Gallery
