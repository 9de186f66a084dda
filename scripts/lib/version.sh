# The release's version is the CMake project's; a configured preset's cache holds it.
project_version() {
  local cache=build/${1:-win32}/CMakeCache.txt
  [[ -f $cache ]] || { echo "no $cache: configure the preset first" >&2; return 1; }
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cache"
}
