// Notes that something durable was written into a file: a store's committed transaction, an
// atomic replace, an appended line, a rename or a removal. A browser build keeps its files in
// memory and copies them to the browser's own storage after a frame that wrote (Web::EndFrame
// asks Take); on the desktop the files are on disk already and the note is not read.
//   FileSystem::AtomicReplace(path, bytes);   // notes itself
//   if (Persist::Take()) CopyToBrowserStorage();
#pragma once

namespace Engine::Persist {

// Any thread.
void Note();
// True once after any Note since the last Take.
[[nodiscard]] bool Take();

}  // namespace Engine::Persist
