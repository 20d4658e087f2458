#!/usr/bin/env bash
# Installs the Debian packages Kerv needs to build, run and test, when any is missing.
# With --check it installs nothing: it names the packages missing and fails if there are any.
set -euo pipefail
packages=(
  # build
  cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libpq-dev libcairo2-dev libfontconfig-dev qt6-base-dev libxlsxwriter-dev
  libfmt-dev libcli11-dev libsodium-dev libcurl4-openssl-dev libgmime-3.0-dev libcups2-dev
  libzip-dev libpugixml-dev
  # run: fonts of the reports, Qt's platform plugins and Spanish translations, opening files
  fonts-liberation qt6-qpa-plugins qt6-translations-l10n xdg-utils
  # tests: the private database server, the metafile reader (wmf2svg needs the URW fonts,
  # which libwmf only recommends), unzip for the sheets, Python's mail parser
  postgresql libwmf-bin fonts-urw-base35 unzip python3
  # the document merge: LibreOffice reads a merged .docx; pdftotext reads its PDF and the PDFs
  # scenario files check (expect pdf)
  libreoffice-writer-nogui poppler-utils
  # a comma-decimal locale for the number tests
  locales-all
  # scripts/sanitized_build.sh (the sanitized suite, the fuzz targets): clang with its fuzzer
  # and sanitizer runtimes
  clang libclang-rt-dev llvm
  # scripts/screenshot.sh: a display server for the desktop's picture
  xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${1:-}" = "--check" ]; then
  [ ${#missing[@]} -eq 0 ] && exit 0
  echo "Faltan paquetes: ${missing[*]}" >&2
  exit 1
fi
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
exec "$0" --check
