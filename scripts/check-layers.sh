#!/usr/bin/env bash
# Fails when an include points up or sideways between the layers (the rules are in
# docs/code.md): every `#include "folder/..."` of a source file is checked against what the
# file's own layer may see. Usage: scripts/check-layers.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# The subsystems in their order: one may include itself and those before it.
declare -A subsystem=([core]=1 [posting]=2 [orders]=3 [deferred]=4 [deferred_posting]=5
  [payments]=6 [bankfiles]=6 [tools]=7)
# The suite's libraries in their order: one may include itself and those before it.
declare -A library=([zunel]=1 [oskov]=2 [vekora]=2 [word]=2 [formats]=2 [plimo]=3 [siblings]=4)

# Whether a file of folder `from` (its first two levels) may include `to`.
allowed() {
  local from=$1 to=$2
  local top=${from%%/*} second=${from#*/} target=${to%%/*} targetSecond=${to#*/}
  targetSecond=${targetSecond%%/*}
  case $top in
    tests | bench | host | fuzz) return 0 ;;
    platform) [[ $target == platform ]] ;;
    outside)
      [[ $target == platform ]] && return 0
      [[ $target == outside && -n ${library[$second]:-} && -n ${library[$targetSecond]:-} ]] ||
        return 1
      [[ $targetSecond == "$second" ]] || ((library[$targetSecond] < library[$second]))
      ;;
    frontends)
      [[ $to == platform/ui/* || $to == platform/report/* ]] && return 0
      [[ $target == frontends && $targetSecond == "$second" ]] && return 0
      # The scenario language drives the scripted user of the headless front end.
      [[ $second == scenario && $to == frontends/headless/* ]]
      ;;
    *)
      [[ -n ${subsystem[$top]:-} ]] || return 1
      [[ $target == platform || $target == outside ]] && return 0
      [[ -n ${subsystem[$target]:-} ]] && ((subsystem[$target] <= subsystem[$top]))
      ;;
  esac
}

status=0
folders=()
for f in platform outside core posting orders deferred deferred_posting payments bankfiles tools \
  frontends fuzz; do
  [ -d "$f" ] && folders+=("$f")
done
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  to=${rest#*\"}
  to=${to%%\"*}
  [[ $to == */* ]] || continue  # a header beside the file
  from=${file#*/}
  from="${file%%/*}/${from%%/*}"
  if ! allowed "$from" "$to"; then
    echo "$file:$line: includes \"$to\", which its layer may not see"
    status=1
  fi
done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
  "${folders[@]}" | sort)

[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
