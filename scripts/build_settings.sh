# Sourced by play.sh and test.sh: the build folder they share and the one configuration both give
# it, so neither rebuilds what the other built (a different warnings flag alone would change every
# compile command). The install and the package build a folder of their own (README).
quib_build_dir=build
quib_build_settings=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_WERROR=ON
                     -DQUIB_BUILD_TESTS=ON -DQUIB_BUILD_BENCH=ON -DQUIB_SANITIZE=OFF -DQUIB_TSAN=OFF)
