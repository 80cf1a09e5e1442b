/*
 * Runs vdirsyncer and khard as child processes against one CardDAV address book. The constructor
 * writes their configuration files and an editor script into a temporary folder, then runs
 * vdirsyncer's discovery once. After that, sync, edit and names each go through run. run gives the
 * tools an environment whose home and XDG folders lie inside that folder, captures their output in
 * a file there, and throws with that output when a tool fails or exceeds the timeout.
 */
#include "OtherCardDavClient.h"

#include "ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace movrik::test {
namespace {

// The limit that the error message in run calls "a minute".
constexpr auto toolTimeout = std::chrono::seconds(60);

// The editor khard opens: replaces MOVRIK_EDIT_FROM by MOVRIK_EDIT_TO in the file it gets,
// and fails when the text is not there.
constexpr const char* editorScript = R"(#!/bin/sh
exec /usr/bin/python3 -c '
import os, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
old, new = os.environ["MOVRIK_EDIT_FROM"], os.environ["MOVRIK_EDIT_TO"]
if old not in text:
    sys.exit("not found in the contact: " + old)
open(path, "w", encoding="utf-8").write(text.replace(old, new))
' "$1"
)";

bool installed(const std::string& package) {
    // system gives the exit status of the pipeline's last command, grep. It is 0 only when dpkg
    // reports the package as installed. An unknown package prints nothing to stdout (its error
    // goes to /dev/null), so grep fails and the result is false.
    const std::string command =
        "dpkg-query -W -f='${Status}' " + package + " 2>/dev/null | grep -q 'install ok installed'";
    return std::system(command.c_str()) == 0;
}

} // namespace

std::vector<std::string> OtherCardDavClient::missingPackages() {
    std::vector<std::string> missing;
    for (const char* package : {"vdirsyncer", "khard"})
        if (!installed(package))
            missing.emplace_back(package);
    return missing;
}

OtherCardDavClient::OtherCardDavClient(const std::string& addressBookUrl, const std::string& user,
                                       const std::string& password) {
    const std::string root = folder_.path().string();
    // vdirsyncer's filesystem storage and its status path are created here so that both exist
    // before the first vdirsyncer run.
    std::filesystem::create_directories(folder_ / "book");
    std::filesystem::create_directories(folder_ / "status");
    // Pairs the address book URL as "server" with the local book folder. "collections = null"
    // makes vdirsyncer sync exactly the collection at that URL. The password is written into the
    // file in plain text.
    folder_.write("vdirsyncer.conf", "[general]\n"
                                     "status_path = \"" +
                                         root +
                                         "/status/\"\n"
                                         "[pair book]\n"
                                         "a = \"server\"\n"
                                         "b = \"folder\"\n"
                                         "collections = null\n"
                                         "[storage server]\n"
                                         "type = \"carddav\"\n"
                                         "url = \"" +
                                         addressBookUrl +
                                         "\"\n"
                                         "username = \"" +
                                         user +
                                         "\"\n"
                                         "password = \"" +
                                         password +
                                         "\"\n"
                                         "[storage folder]\n"
                                         "type = \"filesystem\"\n"
                                         "path = \"" +
                                         root +
                                         "/book/\"\n"
                                         "fileext = \".vcf\"\n");
    const std::filesystem::path editor = folder_.write("edit.sh", editorScript);
    // khard runs the editor as a program, so the script needs the execute bit.
    std::filesystem::permissions(editor, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    folder_.write("khard.conf", "[addressbooks]\n"
                                "[[book]]\n"
                                "path = " +
                                    root +
                                    "/book/\n"
                                    "[general]\n"
                                    "editor = " +
                                    editor.string() +
                                    "\n"
                                    "merge_editor = /bin/false\n");
    // vdirsyncer needs discovery on the pair before its first sync, so this runs once before any
    // sync call.
    run({"vdirsyncer", "discover", "book"});
}

void OtherCardDavClient::sync() {
    run({"vdirsyncer", "sync"});
}

void OtherCardDavClient::edit(const std::string& search, const std::string& from,
                              const std::string& to) {
    // The search and the replacement texts reach the editor script only through these two
    // environment variables, which it reads.
    run({"khard", "-c", (folder_ / "khard.conf").string(), "edit", search},
        {"MOVRIK_EDIT_FROM=" + from, "MOVRIK_EDIT_TO=" + to});
}

// Splits khard's output at newlines and skips empty lines. A last line without a newline is still
// taken, so "Anna\n\nBob" gives "Anna" and "Bob".
std::vector<std::string> OtherCardDavClient::names() {
    const std::string listed = run({"khard", "-c", (folder_ / "khard.conf").string(), "list",
                                    "--parsable", "--fields", "name"});
    std::vector<std::string> names;
    std::size_t begin = 0;
    while (begin < listed.size()) {
        std::size_t end = listed.find('\n', begin);
        if (end == std::string::npos)
            end = listed.size();
        if (end > begin)
            names.push_back(listed.substr(begin, end - begin));
        begin = end + 1;
    }
    return names;
}

std::string OtherCardDavClient::run(std::vector<std::string> arguments,
                                    const std::vector<std::string>& environment) {
    const std::string root = folder_.path().string();
    // HOME and the XDG folders point into the temporary folder, so the tools find their files only
    // there and never in the user's own home. The C.UTF-8 locale fixes the text encoding of their
    // output.
    std::vector<std::string> variables = {"HOME=" + root,
                                          "XDG_CONFIG_HOME=" + root + "/config",
                                          "XDG_DATA_HOME=" + root + "/data",
                                          "XDG_CACHE_HOME=" + root + "/cache",
                                          "VDIRSYNCER_CONFIG=" + root + "/vdirsyncer.conf",
                                          "LANG=C.UTF-8",
                                          "LC_ALL=C.UTF-8"};
    // PATH is passed on only when the test process has one, so the tools can be named without a
    // full path.
    if (const char* path = std::getenv("PATH"))
        variables.push_back(std::string("PATH=") + path);
    variables.insert(variables.end(), environment.begin(), environment.end());

    const std::filesystem::path output = folder_ / "output";
    // The output file is removed first, so no earlier run's output remains in it.
    std::filesystem::remove(output);
    // The command name is taken before the arguments are moved into runProgram. It assumes at
    // least two arguments, which every caller here passes.
    const std::string command = arguments[0] + " " + arguments[1];
    const bool done =
        runProgram(std::move(arguments), output.string(), std::move(variables), toolTimeout);
    // The output is read even on failure, so the error message can carry what the tool said.
    const std::string said = readBytes(output);
    if (!done)
        throw std::runtime_error(command + " failed or took longer than a minute: " + said);
    return said;
}

} // namespace movrik::test
