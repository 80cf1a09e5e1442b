#!/usr/bin/env bash
# Exports card files with "movrik --export-vcard" and lists the result with khard, an
# address book for the terminal (Debian package khard), under a configuration and an
# address-book folder of its own: every person must be listed with its name. The card files
# are the sample and a generated one of 1000 persons.
#
# Usage: vcard-khard.sh PROGRAM SAMPLE_CARD_FILE
# Exit status 77 (skipped) when khard is not installed.
set -euo pipefail
program=$1
sample=$2
checker="$(dirname "$0")/vcard_khard_check.py"

command -v khard >/dev/null ||
  { echo "khard is not installed (scripts/install-deps installs it); skipped"; exit 77; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# khard and everything it reads stay inside the temporary folder.
export HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config"
export XDG_DATA_HOME="$folder/home/.local/share" XDG_CACHE_HOME="$folder/home/.cache"
mkdir -p "$XDG_CONFIG_HOME/khard"

/usr/bin/python3 "$checker" generate "$folder/Generated.KVE"
for cards in "$sample" "$folder/Generated.KVE"; do
  name=$(basename "$cards" .KVE)
  book="$folder/books/$name"
  mkdir -p "$book"
  "$program" --export-vcard "$cards" "$folder/$name.vcf" >/dev/null
  # khard reads an address book as a folder of files of one card each.
  /usr/bin/python3 "$checker" split "$folder/$name.vcf" "$book"
  cat >"$XDG_CONFIG_HOME/khard/khard.conf" <<CONF
[addressbooks]
[[$name]]
path = $book

[general]
default_action = list

[contact table]
display = formatted_name
CONF
  khard list --parsable >"$folder/$name.listed"
  /usr/bin/python3 "$checker" compare "$cards" "$folder/$name.listed"
done
echo "khard lists every exported person with its name"
