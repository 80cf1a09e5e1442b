"""Helpers of vcard-khard.sh: makes a card file of 1000 persons, splits a vCard file into
one file per card, and compares the names khard lists with the card file's."""

import pathlib
import sys

CODE_PAGE = "windows-1251"


def generate(path):
    lines = []
    for i in range(1000):
        name = ("Анна Петрова %d" if i % 2 == 0 else "Smith, John %d") % i
        lines += ["[%s]" % name, 'Phone="+7 812 555-%d"' % i,
                  'EMail="person%d@example.org"' % i, 'Birthday="1985%02d14"' % (i % 12 + 1)]
    pathlib.Path(path).write_bytes(("\r\n".join(lines) + "\r\n").encode(CODE_PAGE))


def split(vcf, folder):
    text = pathlib.Path(vcf).read_bytes().decode("utf-8")
    cards = [card for card in text.split("BEGIN:VCARD\r\n") if card]
    for number, card in enumerate(cards):
        pathlib.Path(folder, "%04d.vcf" % number).write_bytes(
            ("BEGIN:VCARD\r\n" + card).encode("utf-8"))


def card_file_names(path):
    names = []
    for line in pathlib.Path(path).read_bytes().decode(CODE_PAGE).split("\r\n"):
        if line.startswith("[") and line.endswith("]") and line[1:-1] not in names:
            names.append(line[1:-1])
    return names


def compare(cards, listed):
    expected = card_file_names(cards)
    rows = [row.split("\t") for row in pathlib.Path(listed).read_text("utf-8").splitlines()]
    names = [row[1] for row in rows if len(row) > 1]
    uids = [row[0] for row in rows if row[0]]
    missing = [name for name in expected if name not in names]
    if missing or len(names) != len(expected) or len(set(uids)) != len(expected):
        sys.exit("%s: %d persons, khard lists %d names (%d UIDs); missing: %s"
                 % (cards, len(expected), len(names), len(set(uids)), missing[:5]))


if __name__ == "__main__":
    {"generate": generate, "split": split, "compare": compare}[sys.argv[1]](*sys.argv[2:])
