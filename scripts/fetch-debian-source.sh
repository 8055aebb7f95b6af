#!/usr/bin/env bash
# Unpacks the source of one of Debian's packages into a folder, for builds that need a library
# compiled our way (for another target, or instrumented). Uses a sources list and apt state of
# its own under DEST/.apt: the machine's apt configuration is left untouched.
#   bash scripts/fetch-debian-source.sh PACKAGE DEST   ->  DEST/<package>-<version>/
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PACKAGE DEST" >&2; exit 2; }
package=$1
dest=$(realpath -m "$2")
state="$dest/.apt"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/preferences.d"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat > "$state/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
SOURCES
apt_options=(
  -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::Etc::Preferences="$state/preferences" -o Dir::Etc::PreferencesParts="$state/preferences.d"
  -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache"
  -o APT::Sandbox::User=root
)
if [ ! -s "$state/updated" ]; then
  apt-get "${apt_options[@]}" update -qq
  date > "$state/updated"
fi
cd "$dest"
apt-get "${apt_options[@]}" source -qq "$package" >/dev/null
