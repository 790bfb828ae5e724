/*
 * Sets up test surroundings in constructors and undoes them in destructors: a temporary directory,
 * the engine's log hook and the game's random source. The hook and the source are reset to null,
 * not to what was set before, so two guards of the same kind must not overlap. The file helpers
 * work on whole files as raw bytes.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Logic/Support/Random.h"
#include "engine/core/Log.h"

extern char** environ;

namespace testsupport {

ScratchDir::ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "baccarat-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so dir can only be taken from pattern afterwards.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a scratch directory";
    dir = pattern + "/";
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(dir, ignored);
}

LogCapture::LogCapture() {
    engine::setLogCapture([this](const std::string& line) { captured.push_back(line); });
}

LogCapture::~LogCapture() {
    engine::setLogCapture(nullptr);
}

int LogCapture::count(const std::string& text) const {
    // Counts lines equal to the whole text, not lines that contain it.
    return static_cast<int>(std::count(captured.begin(), captured.end(), text));
}

SeededRandom::SeededRandom(uint64_t seed) {
    baccarat::seedRandomSource(seed);
}

SeededRandom::~SeededRandom() {
    baccarat::setRandomSource(nullptr);
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
