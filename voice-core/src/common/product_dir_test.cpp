/*
 * Checks which folder product_dir picks from the environment, and that ensure_product_dir makes it
 * private and accepts it when it is already there.
 */
#include "common/product_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_env.h"

namespace murmurine {
namespace {

using testing::ScopedEnv;

TEST(ProductDir, FollowsXdgDataHomeThenHome) {
  {
    ScopedEnv data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(product_dir(), "/data/Murmurine");
  }
  {
    ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", "/home/ada");
    EXPECT_EQ(product_dir(), "/home/ada/.local/share/Murmurine");
  }
  {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
    ScopedEnv data("XDG_DATA_HOME", "relative");
    // HOME is pinned so that the fallback has a known answer wherever the test runs.
    ScopedEnv home("HOME", "/home/ada");
    EXPECT_EQ(product_dir(), "/home/ada/.local/share/Murmurine");
  }
}

TEST(ProductDir, IsCreatedPrivateToTheUser) {
  testing::TempDataHome data;
  ASSERT_TRUE(ensure_product_dir());
  struct stat info {};
  ASSERT_EQ(::stat(data.product().c_str(), &info), 0);
  // The mask drops the file-type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(ensure_product_dir()) << "an existing folder is no error";
}

}  // namespace
}  // namespace murmurine
