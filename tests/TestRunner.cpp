/*
 * Keeps the test classes registered at start-up in a map by name, then runs the class named by the
 * first argument or lists them all.
 */
#include "TestRunner.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, TestRunner::RunTest>& tests() {
    // It is built on first use, so registrations from static initialisers in other files find it
    // ready.
    static std::map<std::string, TestRunner::RunTest> registered;
    return registered;
}

} // namespace

bool TestRunner::add(const char* name, RunTest run) {
    tests().emplace(name, run);
    return true;
}

int main(int argc, char* argv[]) {
    const auto found = argc > 1 ? tests().find(argv[1]) : tests().end();
    if (found == tests().end()) {
        std::fprintf(stderr, "usage: %s TEST_CLASS [QtTest options]\nthe test classes:\n",
                     argc > 0 ? argv[0] : "tests");
        for (const auto& [name, run] : tests())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // QtTest reads its options from the arguments after the program's name.
    argv[1] = argv[0];
    // For example, "tests TestX -v2" reaches the class as argc 2 with the arguments "tests -v2".
    return found->second(argc - 1, argv + 1);
}
