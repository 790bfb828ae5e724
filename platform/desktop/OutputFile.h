// The files QA asks the shell to write (--ledger, --record, --screenshot, --screenshot-at):
// opened without waiting, so that a FIFO nobody reads is refused at once with what it is,
// while a FIFO with a reader, a terminal, /dev/null or /dev/stdout work as files do. Writes
// wait for a slow reader, but give up when the run is asked to stop (SIGTERM, SIGINT).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class SdlRenderer;
}

namespace desktop {

class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { close(); }

    explicit operator bool() const { return fd >= 0; }
    // False when the file could not be closed cleanly.
    bool close();

    // Opens `path` for writing, made if missing, emptied or appended to. False, with
    // `error` in words ("it is a FIFO with no reader"), when it cannot.
    bool open(const std::string& path, bool append, std::string& error);

    // For a file written later by name (a picture): a FIFO, a terminal or another file that
    // is not a regular one is opened now and kept for that write; a regular or missing
    // file is left alone (true, nothing held). False, with `error`, when it is a FIFO with
    // no reader or cannot be opened.
    bool holdIfNotRegular(const std::string& path, std::string& error);

    // Writes all of `bytes`, waiting for the reader as long as it takes unless the run is
    // asked to stop. False (errno says why) when it cannot.
    bool write(const void* bytes, std::size_t size);
    bool write(std::string_view text) { return write(text.data(), text.size()); }

  private:
    int fd = -1;
};

// Writes the frame as PNG into a held file (a FIFO, a terminal) and closes it; false when
// any of it could not be written.
bool saveScreenshotInto(engine::SdlRenderer& renderer, OutputFile& file, const std::string& path);

}  // namespace desktop
