"""Compares the persons of a card file with what python3-vobject reads from the vCard
file exported from it: the same persons in the same order, each with the same name,
phones and e-mail addresses.

Usage: vcard_vobject_check.py CARD_FILE VCF_FILE
"""
import re
import sys

import vobject


def card_file_persons(path):
    """The persons of a card file (Windows-1251, CR LF), the first section of each name."""
    text = open(path, "rb").read().split(b"\x1a")[0].decode("cp1251")
    persons = {}
    current = None
    for line in re.split(r"\r\n?", text):
        if line.startswith("["):
            name = line[1:-1]
            current = None if name in persons else {"name": name, "Phone": [], "EMail": []}
            if current is not None:
                persons[name] = current
        elif current is not None and "=" in line:
            key = line[: line.index("=")]
            if key in current:
                current[key].append(line[line.index("=") + 2 : -1])
    return list(persons.values())


def main(card_path, vcf_path):
    expected = card_file_persons(card_path)
    cards = list(vobject.readComponents(open(vcf_path, encoding="utf-8").read()))
    failures = []
    if len(cards) != len(expected):
        failures.append(f"{len(cards)} cards for {len(expected)} persons")
    for person, card in zip(expected, cards):
        name = card.fn.value
        given_family = " ".join(p for p in (card.n.value.given, card.n.value.family) if p)
        phones = [tel.value for tel in card.contents.get("tel", [])]
        emails = [email.value for email in card.contents.get("email", [])]
        for what, read, wanted in (
            ("FN", name, person["name"]),
            ("N", given_family, person["name"]),
            ("TEL", phones, person["Phone"]),
            ("EMAIL", emails, person["EMail"]),
        ):
            if read != wanted:
                failures.append(f"{person['name']}: {what} reads {read!r}, expected {wanted!r}")
    for failure in failures:
        print(failure)
    print(f"{len(expected)} persons checked, {len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
