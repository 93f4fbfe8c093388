#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing (with sudo when not root); safe to run again.
# Another install running meanwhile (a second script, the system's unattended upgrades) is waited for, up to
# GRAVENIX_APT_WAIT seconds (default 600), instead of failing on its lock.
set -euo pipefail
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
wait_s=${GRAVENIX_APT_WAIT:-600}
# apt waits for the package database's lock by itself when given a timeout; the package lists' lock, which
# an update takes, it does not wait for, so an update refused for that lock is tried again until the deadline.
apt=($SUDO apt-get -o DPkg::Lock::Timeout="$wait_s")
deadline=$((SECONDS + wait_s))
said=0
until out=$("${apt[@]}" update -qq 2>&1); do
  if ! grep -qi "could not get lock\|unable to lock" <<<"$out" || ((SECONDS >= deadline)); then
    printf '%s\n' "$out" >&2
    exit 1
  fi
  ((said++)) || echo "need-packages: another install holds the package lists; waiting for it" >&2
  sleep 5
done
[ -z "$out" ] || printf '%s\n' "$out" >&2
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
