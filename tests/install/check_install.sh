#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what lands there: the program (which
# tells its version), its desktop entry, the icon the entry names and the sample format
# libraries.
set -euo pipefail
build=$1
prefix=$(mktemp -d /tmp/kerv-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
"$prefix/bin/kerv" --version | grep -qx "kerv [0-9.]*"
entry="$prefix/share/applications/kerv.desktop"
grep -qx "Exec=kerv" "$entry"
grep -qx "Icon=kerv" "$entry"
test -s "$prefix/share/icons/hicolor/256x256/apps/kerv.png"
# The sample format libraries, where the installed program looks for them.
for format in CIGCOBRO CBTEPAGO RECIBO; do test -s "$prefix/lib/kerv/formats/$format.so"; done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
