/*
 * Starts a program by path as a child process with its three standard streams redirected to files
 * in a scratch directory, then returns its exit status and captured text. Because the streams are
 * files and not pipes, the parent can wait for the exit first and read afterwards, with no output
 * to drain meanwhile. The input must be written before the spawn, and the outputs read after the
 * wait.
 */
#include "ToolProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "TestSupport.h"

extern char** environ;

namespace testsupport {

namespace {

std::string slurp(const std::string& path) {
    const std::vector<uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::string& input) {
    ScratchDir dir;
    const std::string inPath = dir.file("stdin.txt"), outPath = dir.file("stdout.txt"),
                      errPath = dir.file("stderr.txt");
    writeFile(inPath, std::vector<uint8_t>(input.begin(), input.end()));

    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers refer into the strings of words, so words must stay unchanged until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    ToolRun result;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    return result;
}

}  // namespace testsupport
