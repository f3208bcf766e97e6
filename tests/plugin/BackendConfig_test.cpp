/*
 * Feeds Load small temporary files to check which keys it takes, and calls BecomeUser on a config
 * filled in by hand, so neither test needs the other's outcome.
 */
#include "plugin/cups/BackendConfig.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

// mkstemp writes the real name over the X's, so name has to be a writable array. The stream is a
// temporary that closes at the semicolon, so the text is written out before the path is returned.
// The caller removes the file.
std::string WriteConf(const std::string& text) {
    char name[] = "/tmp/stvc-XXXXXX";
    const int fd = ::mkstemp(name);
    ::close(fd);
    std::ofstream(name) << text;
    return name;
}

TEST(BackendConfig, ReadsItsKeysAndRefusesOthers) {
    const std::string path = WriteConf("# queue\nUser = alice\nLibrary=/x/lib.so\n\nWindowDir=/w\nWaitSeconds=7\n");
    BackendConfig config;
    std::string error;
    ASSERT_TRUE(config.Load(path, &error)) << error;
    EXPECT_EQ(config.user, "alice");
    EXPECT_EQ(config.library, "/x/lib.so");
    EXPECT_EQ(config.windowDir, "/w");
    EXPECT_EQ(config.waitSeconds, 7);
    std::remove(path.c_str());

    const std::string bad = WriteConf("User=a\nCommand=/bin/sh\n");
    EXPECT_FALSE(config.Load(bad, &error));
    EXPECT_NE(error.find("Command"), std::string::npos);
    std::remove(bad.c_str());
    EXPECT_FALSE(config.Load("/nonexistent/vornpt.conf", &error));
}

TEST(BackendConfig, StaysTheSameUserAndSetsTheWindowFolder) {
    BackendConfig config;
    // The account the test already runs as, so the success case asks for no change of user.
    config.user = ::getpwuid(::geteuid())->pw_name;
    config.windowDir = "/tmp/some-windows";
    std::string error;
    ASSERT_TRUE(config.BecomeUser(&error)) << error;
    EXPECT_STREQ(std::getenv("STELMAR_WINDOW_DIR"), "/tmp/some-windows");
    ::unsetenv("STELMAR_WINDOW_DIR");
    config.user = "no-such-user-here";
    EXPECT_FALSE(config.BecomeUser(&error));
}

}  // namespace
