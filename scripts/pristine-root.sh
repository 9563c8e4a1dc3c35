#!/usr/bin/env bash
# Runs a command of this checkout inside a pristine Debian bookworm root: a fresh clone
# of the commit at HEAD (uncommitted changes are not in it) and a copy of ../shared, on a
# root that nothing but debootstrap has touched. Whatever the command needs, it has to
# install itself, so a missing install step fails here as on a new machine.
#   scripts/pristine-root.sh scripts/test.sh
# The base root is made once per machine and kept as a tarball (GKLINK_ROOT_CACHE,
# default /var/cache/gklink-ci); downloaded packages are kept beside it so that later
# runs need not fetch them again. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=bookworm
mirror=${GKLINK_MIRROR:-http://deb.debian.org/debian}
cache=${GKLINK_ROOT_CACHE:-/var/cache/gklink-ci}
base=$cache/$suite-minbase.tar
archives=$cache/apt-archives

if ((EUID != 0)); then
    echo "pristine-root.sh: needs root (debootstrap, chroot and mounts)" >&2
    exit 2
fi
(($#)) || set -- scripts/test.sh

# Only debootstrap writes the base; a half-made one never takes the final name.
make_base() {
    command -v debootstrap >/dev/null ||
        { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap; }
    local tmp
    tmp=$(mktemp -d "$cache/base.XXXXXX")
    echo "pristine-root.sh: making the $suite base root once for this machine" >&2
    debootstrap --variant=minbase "$suite" "$tmp/root" "$mirror" >"$tmp/log" 2>&1 ||
        { tail -20 "$tmp/log" >&2; rm -rf "$tmp"; exit 1; }
    tar -C "$tmp/root" -cf "$tmp/base.tar" .
    mv "$tmp/base.tar" "$base"
    rm -rf "$tmp"
}

mkdir -p "$cache" "$archives/partial"
[[ -f $base ]] || make_base

root=$(mktemp -d /var/tmp/gklink-root.XXXXXX)
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -R "${mounted[i]}" 2>/dev/null || umount -lR "${mounted[i]}" 2>/dev/null || true
    done
    # Never delete through a mount that is still there.
    if ! grep -q " $root/" /proc/mounts; then rm -rf "$root"; fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

tar -C "$root" -xf "$base"
bind() { # bind HOSTDIR DIR-IN-ROOT
    mkdir -p "$root$2"
    mount --rbind "$1" "$root$2"
    mount --make-rslave "$root$2"
    mounted+=("$root$2")
}
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs sys "$root/sys" && mounted+=("$root/sys")
bind /dev /dev
bind "$archives" /var/cache/apt/archives
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

git clone -q --no-hardlinks "$PWD" "$root/work/main"
git -C "$root/work/main" checkout -q --detach "$(git rev-parse HEAD)"
[[ -d ../shared ]] && cp -r ../shared "$root/work/shared"

echo "pristine-root.sh: running '$*' in a fresh $suite root at $root" >&2
status=0
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c 'cd /work/main && exec "$@"' bash "$@" || status=$?
exit "$status"
