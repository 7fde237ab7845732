# Sourced by the build scripts from the checkout's root: when ccache is
# present, the builds compile through it (launcher holds the cmake options),
# with the paths under the checkout taken relative to it and the working
# folder left out of the hash, so that a clone in another folder finds what
# this one compiled.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
