// Stands in for the Java VM test on a machine without a JDK, so the gap shows in the results.
#include <gtest/gtest.h>

TEST(JvmBridge, NeedsAJdk) {
  GTEST_SKIP() << "no JDK (javac and libjvm) was found at configure time; the bridge's Java VM "
                  "test is skipped. scripts/setup installs openjdk-17-jdk-headless.";
}
