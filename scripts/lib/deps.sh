# Installs the Debian packages that are missing, and nothing when all are there.
need_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    if [[ ! -e /var/lib/quib-apt-updated ]]; then
      apt-get update -qq && touch /var/lib/quib-apt-updated
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# Wine's 32-bit half comes from the i386 architecture, which needs a fresh package list.
need_i386() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
    rm -f /var/lib/quib-apt-updated
  fi
}
