#!/usr/bin/env bash
# scripts/check-layers on small trees of its own: what it must refuse, and what it must let by.
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers
failed=0

# Runs the check on a tree made by the given commands; expect is "pass" or "fail".
tree() {
  local expect=$1 what=$2
  shift 2
  local dir
  dir=$(mktemp -d)
  mkdir -p "$dir/scripts" "$dir/src/settings" "$dir/src/editor" "$dir/src/check"
  cp "$script" "$dir/scripts/"
  sed -n '/^layers=(/,/^)/p' "$script" | sed '1d;$d' |
    while read -r layer; do echo "| \`src/$layer\` | x |"; done >"$dir/README.md"
  (cd "$dir" && git init -q && "$@")
  if (cd "$dir" && scripts/check-layers >/dev/null 2>&1); then got=pass; else got=fail; fi
  if [[ $got != "$expect" ]]; then
    echo "FAILED: $what: expected $expect, got $got"
    failed=1
  fi
  rm -rf "$dir"
}

tree pass "an include of a file beside it" \
  sh -c 'echo "#pragma once" >src/settings/rules.h; echo "#include \"rules.h\"" >src/settings/a.cpp'
tree fail "an include without a folder of a file that lies elsewhere" \
  sh -c 'echo "#pragma once" >src/settings/rules.h; echo "#include \"rules.h\"" >src/editor/notes.h'
tree fail "an include of a layer above" \
  sh -c 'echo "#include \"editor/notes.h\"" >src/settings/schema.h; touch src/editor/notes.h'
tree pass "an include of a layer below" \
  sh -c 'echo "#include \"settings/schema.h\"" >src/editor/notes.h; touch src/settings/schema.h'
tree fail "a layer the README's table does not list" \
  sh -c 'sed -i "/src\/editor[^\/]/d" README.md; echo "int a;" >src/editor/a.cpp'
tree fail "a folder without a place in the order" sh -c 'mkdir src/other; echo "int a;" >src/other/a.cpp'
exit $failed
