// The device's photo library. On the desktop a saved picture is a new PNG file in the user's
// pictures folder ($XDG_PICTURES_DIR from the user-dirs file, else ~/Pictures), in a folder named
// after the album; an existing file is never overwritten. The write permission and the user's
// answer to a request come from device.json (Device).
//   PhotoLibrary library;
//   if (library.SaveImage(pixels, "Album", "", [](bool ok, const std::string& path) { ... }) != PhotoPermission::Granted)
//       library.RequestPermission([](PhotoPermission answer) { ... });
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/device/Device.h"
#include "engine/image/Image.h"
#include "engine/loop/WorkQueue.h"

namespace Engine {

class World;

class PhotoLibrary {
public:
    using SaveDone = std::function<void(bool ok, const std::string& path)>;

    PhotoLibrary();
    ~PhotoLibrary();  // finishes the saves under way

    // The write permission in force (Device::PhotoLibraryPermission).
    [[nodiscard]] static PhotoPermission CheckPermission();
    // Asks the user; `answered` runs on the main thread at the start of the next frame with the
    // answer, which has become the permission in force.
    void RequestPermission(std::function<void(PhotoPermission)> answered);
    // With the permission Granted, encodes `image` (RGB or RGBA; shared, never changed, and it
    // must not change until `done`; let go of on the main thread) as PNG off the frame loop into
    // <pictures>/<album>/ under `fileName` (".png" added; any folder part and unsafe characters
    // dropped; empty: a name from the time), made unique with "_2", "_3" ... Then
    // `done(ok, path)` runs on the main thread at the start of a later frame, ok = false (logged)
    // when it could not be written. Returns the permission in force: unless Granted nothing is
    // saved and `done` never runs.
    PhotoPermission SaveImage(std::shared_ptr<const Image> image, const std::string& album,
                              const std::string& fileName, SaveDone done);
    // Blocks until every save asked for so far is written (its `done` still waits for the main
    // thread's next frame).
    void WaitIdle() { _saver.WaitIdle(); }

    // $XDG_PICTURES_DIR as the user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, else
    // ~/.config/user-dirs.dirs) sets it, else ~/Pictures.
    [[nodiscard]] static std::string PicturesFolder();
    // The value of XDG_PICTURES_DIR in the text of a user-dirs file: a quoted absolute path or
    // "$HOME/..." (`home` put in); empty when the text does not set it validly.
    [[nodiscard]] static std::string PicturesFromUserDirs(const std::string& text, const std::string& home);
    // Removes the temporary files that saves into `album` of other runs left behind when they
    // were cut off (hidden ".<name>.tmp-<pid>-<n>" files, by FileSystem::WriteAbandoned).
    static void RemoveLeftovers(const std::string& album);
    // `name` made safe as one file or folder name: no separators, control characters or leading
    // dots; empty when nothing is left.
    [[nodiscard]] static std::string SafeName(const std::string& name);
    // Writes `bytes` into `folder` as `<base>.png`, or `<base>_<n>.png` for the first n >= 2 that
    // is free, atomically (temp file, fsync, a rename that refuses to replace). The path, or
    // empty (logged) on failure.
    [[nodiscard]] static std::string WriteUnique(const std::string& folder, const std::string& base,
                                                 const std::string& bytes);

private:
    WorkQueue _saver;
};

}  // namespace Engine
