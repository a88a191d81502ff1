#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the configuration tables under Resources/xml/ and checks them.

Usage: tools/make_config.py [--check]

Every table the game reads at launch is kept here as plain Python data, so that a change
is one edit and the rotation order is computed rather than typed. With --check the files
on disk are only verified (parse, required attributes, the rotation order covering the
board once); nothing is written.
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree
from xml.sax.saxutils import quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
XML_DIR = os.path.join(ROOT, "Resources", "xml")
BOARD_SIDE = 10

# ---- content --------------------------------------------------------------------------

# Texts by key. Keys 1, 2, 14 and 16 are used as formats with integer arguments, so they
# carry "%d" placeholders only and no other "%".
TEXTS = [
    (1, "Cats: "),
    (2, "Points: "),
    (14, "%d cats left"),
    (16, "Level %d"),
    (140, "Tap a cat: the hammer breaks it and its neighbours"),
    (141, "Pick a colour, then tap a cat to repaint it"),
    (142, "Shuffling the cats!"),
    (143, "Now tap the cat to repaint"),
    (145, "Leave this level and go to the menu?"),
    (146, "Quit Tabbix?"),
    (150, "+1 Hammer"),
    (151, "Breaks a 3x3 block"),
    (152, "+1 Brush"),
    (153, "Repaints one cat"),
    (154, "+1 Shuffle"),
    (155, "Mixes up the board"),
    (156, "+2 Hammers"),
    (157, "Break two 3x3 blocks"),
    (170, "Player ID: "),
]
FORMAT_KEYS = (1, 2, 14, 16)

SERVER_ADDRESS = "localhost"

ERRORS = [
    (1, "file_missing", "A game file could not be read."),
    (2, "save_damaged", "Your saved board was damaged and has been cleared."),
    (3, "not_enough_coins", "You do not have enough coins."),
    (4, "no_tool", "You have none of this tool left."),
    (5, "unknown_gift", "This gift pack is not available."),
]

# Entry pattern id -> relative weight. Pattern 0 (the elastic drop) is the most common.
START_WEIGHTS = [(0, 3), (1, 2), (2, 2), (3, 2), (4, 1), (5, 2), (6, 2), (7, 2), (8, 2)]

GAME_LOGIC = [
    ("tool_price", 5),
    ("continue_price", 10),
    ("coin_offer", 218),
    ("reward_coins", 6),
    ("quick_offer_coins", 5),
    ("continue_countdown", 7),
]

# Item codes of a gift pack's contents.
HAMMER, CHANGE_COLOUR, RESET, LIFE, COINS = 200, 201, 202, 203, 300

# Icon numbers of the content slots of a gift pack: 0 marks an unused slot.
ICON_OF_ITEM = {HAMMER: 1, CHANGE_COLOUR: 2, RESET: 3, LIFE: 4, COINS: 5}

GIFT_PACKS = [
    {
        "index": 1,
        "name": "Starter Pack",
        "tip": "2 hammers, 1 shuffle and 50 coins",
        "label": 0,
        "contents": [(HAMMER, 2), (RESET, 1), (COINS, 50)],
    },
    {
        "index": 2,
        "name": "Toolbox Pack",
        "tip": "3 of every tool and 1 life",
        "label": 1,
        "contents": [(HAMMER, 3), (CHANGE_COLOUR, 3), (RESET, 3), (LIFE, 1)],
    },
    {
        "index": 3,
        "name": "Big Cat Pack",
        "tip": "5 of every tool, 3 lives and 200 coins",
        "label": 2,
        "contents": [(HAMMER, 5), (CHANGE_COLOUR, 5), (RESET, 5), (LIFE, 3), (COINS, 200)],
    },
]

# Coin packs of the coin shop, in list order: (coins granted, second line, badge).
COIN_PACKS = [
    ("15", "", ""),  # the smallest pack has no bonus to show
    ("35", "+15%", ""),
    ("60", "+30%", "hot"),
    ("130", "+45%", ""),
    ("210", "+60%", ""),
    ("300", "+80%", "best"),
]

SHOP_ITEMS = [
    (1, "", "tool_item_1", "Hammer"),
    (2, "", "tool_item_2", "Brush"),
    (3, "", "tool_item_3", "Shuffle"),
    (4, "hot", "icon_life", "Life"),
]

# ---- the rotation order ---------------------------------------------------------------


def spiral_order(side):
    """Cells (x, y) in a square spiral out of the centre cell (side // 2, side // 2).

    Legs of 1, 1, 2, 2, 3, 3, ... cells turn left, down, right, up; on an even board the
    spiral closes exactly at the corners, and cells that would fall outside are skipped.
    """
    x = y = side // 2
    order = [(x, y)]
    directions = [(-1, 0), (0, -1), (1, 0), (0, 1)]
    leg, turn = 1, 0
    while len(order) < side * side:
        for _ in range(2):
            dx, dy = directions[turn % 4]
            for _ in range(leg):
                x, y = x + dx, y + dy
                if 0 <= x < side and 0 <= y < side:
                    order.append((x, y))
            turn += 1
        leg += 1
    return order[: side * side]


# ---- writing --------------------------------------------------------------------------


def element(name, attributes, indent="    "):
    text = " ".join(f"{key}={quoteattr(str(value))}" for key, value in attributes)
    return f"{indent}<{name} {text}/>"


def section(name, rows, row_name="Param", attributes=()):
    head = " ".join(f"{key}={quoteattr(str(value))}" for key, value in attributes)
    lines = [f"<{name}{' ' + head if head else ''}>"]
    lines += [element(row_name, row) for row in rows]
    lines.append(f"</{name}>")
    return lines


def document(*sections):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>']
    for lines_of_section in sections:
        lines += lines_of_section
    return "\n".join(lines) + "\n"


def gift_info_rows():
    rows = []
    for pack in GIFT_PACKS:
        row = [
            ("index", pack["index"]),
            ("giftlabel", pack["label"]),
            ("giftdec", pack["index"]),
            ("gifticon", pack["index"]),
            ("giftname", pack["name"]),
            ("gifttip", pack["tip"]),
        ]
        slots = [(ICON_OF_ITEM[code], f"x{count}") for code, count in pack["contents"]][:4]
        slots += [(0, "")] * (4 - len(slots))
        for number, (icon, text) in enumerate(slots, start=1):
            row += [(f"icon{number}", icon), (f"item{number}", text)]
        rows.append(row)
    return rows


def gift_item_rows():
    return [
        [
            ("index", pack["index"]),
            ("giftlabel", pack["label"]),
            ("giftdec", pack["index"]),
            ("gifticon", pack["index"]),
            ("gifttip", pack["tip"]),
            ("giftname", pack["name"]),
        ]
        for pack in GIFT_PACKS
    ]


def coin_item_rows():
    return [
        [("index", index), ("coin", f"coin_{index + 1}"), ("num", num), ("num1", num1),
         ("dec", dec)]
        for index, (num, num1, dec) in enumerate(COIN_PACKS)
    ]


def shop_item_rows():
    return [
        [("index", index), ("giftlabel", label), ("gifticon", icon), ("name", name)]
        for index, label, icon, name in SHOP_ITEMS
    ]


def gift_data_sections():
    sections = []
    for pack in GIFT_PACKS:
        rows = [
            [("itemconfid", code), ("num", count), ("index", position)]
            for position, (code, count) in enumerate(pack["contents"])
        ]
        sections.append(section("giftinfo", rows, attributes=[("giftid", pack["index"])]))
    return sections


def build_files():
    return {
        "stringdata.xml": document(
            section("data", [[("Key", key), ("Name", name)] for key, name in TEXTS])
        ),
        "conf.xml": document(section("data", [[("IP", SERVER_ADDRESS)]])),
        "error.xml": document(
            section(
                "data",
                [[("ID", i), ("Name", n), ("Des", d)] for i, n, d in ERRORS],
                row_name="Error",
            )
        ),
        "starttype.xml": document(
            section("data", [[("ID", i), ("Weights", w)] for i, w in START_WEIGHTS])
        ),
        "starttype1pos.xml": document(
            section("data", [[("x", x), ("y", y)] for x, y in spiral_order(BOARD_SIDE)])
        ),
        "gamelogic.xml": document(
            section("data", [[("value", v), ("name", n)] for n, v in GAME_LOGIC])
        ),
        "giftinfo.xml": document(
            section("giftinfo", gift_info_rows()),
            section("giftitem", gift_item_rows()),
            section("coinitem", coin_item_rows()),
            section("shopitem", shop_item_rows()),
        ),
        "giftdata.xml": document(*gift_data_sections()),
    }


# ---- checking -------------------------------------------------------------------------

# File -> [(section, first row name, attributes every row carries)]; several top-level
# sections are wrapped in one root for the check, since ElementTree wants a single root.
REQUIRED = {
    "stringdata.xml": [("data", "Param", ["Key", "Name"])],
    "conf.xml": [("data", "Param", ["IP"])],
    "error.xml": [("data", "Error", ["ID", "Name", "Des"])],
    "starttype.xml": [("data", "Param", ["ID", "Weights"])],
    "starttype1pos.xml": [("data", "Param", ["x", "y"])],
    "gamelogic.xml": [("data", "Param", ["value", "name"])],
    "giftinfo.xml": [
        (
            "giftinfo",
            "Param",
            ["index", "giftlabel", "giftdec", "gifticon", "giftname", "gifttip"]
            + [f"{kind}{n}" for n in range(1, 5) for kind in ("icon", "item")],
        ),
        ("giftitem", "Param", ["index", "giftlabel", "giftdec", "gifticon", "gifttip", "giftname"]),
        ("coinitem", "Param", ["index", "coin", "num", "num1", "dec"]),
        ("shopitem", "Param", ["index", "giftlabel", "gifticon", "name"]),
    ],
}


def parse_top_level(text):
    body = re.sub(r"^<\?xml[^>]*\?>", "", text.lstrip())
    return list(ElementTree.fromstring(f"<root>{body}</root>"))


def check_file(name, text, problems):
    if not text.startswith('<?xml version="1.0" encoding="UTF-8"?>'):
        problems.append(f"{name}: no XML declaration")
    try:
        tops = parse_top_level(text)
    except ElementTree.ParseError as error:
        problems.append(f"{name}: does not parse: {error}")
        return {}
    found = {}
    if name == "giftdata.xml":
        if not tops or tops[0].tag != "giftinfo":
            problems.append(f"{name}: the first top-level element is not giftinfo")
        for top in tops:
            if "giftid" not in top.attrib:
                problems.append(f"{name}: a gift pack without giftid")
            if not len(top) or top[0].tag != "Param":
                problems.append(f"{name}: gift pack {top.get('giftid')} has no first Param")
            for row in top:
                for key in ("itemconfid", "num", "index"):
                    if key not in row.attrib:
                        problems.append(f"{name}: gift pack row without {key}")
        found["packs"] = tops
        return found
    sections = [top.tag for top in tops]
    expected = [entry[0] for entry in REQUIRED[name]]
    if sections != expected:
        problems.append(f"{name}: sections {sections}, expected {expected}")
    for (section_name, first, attributes), top in zip(REQUIRED[name], tops):
        if not len(top) or top[0].tag != first:
            problems.append(f"{name}: section {section_name} does not start with {first}")
        for row in top:
            missing = [key for key in attributes if key not in row.attrib]
            if missing:
                problems.append(f"{name}: a {section_name} row lacks {missing}")
        found[section_name] = list(top)
    return found


def check_all(texts):
    problems = []
    parsed = {name: check_file(name, text, problems) for name, text in sorted(texts.items())}

    def rows(name, section="data"):
        return parsed[name].get(section, [])

    strings = {int(row.get("Key")): row.get("Name") for row in rows("stringdata.xml")}
    needed = [1, 2, 14, 16, 140, 141, 142, 143, 145, 146, 170] + list(range(150, 158))
    for key in needed:
        if not strings.get(key):
            problems.append(f"stringdata.xml: no text for key {key}")
    for key in FORMAT_KEYS:
        text = strings.get(key, "")
        if re.sub(r"%d", "", text).count("%"):
            problems.append(f"stringdata.xml: key {key} has a % other than %d")
    for key in (14, 16):
        if strings.get(key, "").count("%d") != 1:
            problems.append(f"stringdata.xml: key {key} needs exactly one %d")

    cells = [(int(r.get("x")), int(r.get("y"))) for r in rows("starttype1pos.xml")]
    every_cell = {(x, y) for x in range(BOARD_SIDE) for y in range(BOARD_SIDE)}
    if len(cells) != len(every_cell) or set(cells) != every_cell:
        problems.append("starttype1pos.xml: the order does not name each cell exactly once")

    weights = {int(r.get("ID")): int(r.get("Weights")) for r in rows("starttype.xml")}
    if sorted(weights) != list(range(9)) or min(weights.values()) <= 0:
        problems.append("starttype.xml: patterns 0..8 each need a positive weight")

    coins = rows("giftinfo.xml", "coinitem")
    if [int(r.get("index")) for r in coins] != list(range(6)):
        problems.append("giftinfo.xml: coin packs are not indexes 0..5 in order")
    if [r.get("num") for r in coins] != ["15", "35", "60", "130", "210", "300"]:
        problems.append("giftinfo.xml: coin pack amounts differ from the coins granted")
    for row in coins:
        if row.get("dec") not in ("", "hot", "best"):
            problems.append(f"giftinfo.xml: coin pack badge {row.get('dec')!r} has no picture")

    packs = rows("giftdata.xml", "packs")
    if [int(p.get("giftid")) for p in packs] != [1, 2, 3]:
        problems.append("giftdata.xml: gift packs are not 1, 2, 3")
    for pack in packs:
        for row in pack:
            if int(row.get("itemconfid")) not in ICON_OF_ITEM:
                problems.append(f"giftdata.xml: unknown item code {row.get('itemconfid')}")
    return problems


def main(argv):
    check_only = "--check" in argv[1:]
    if check_only:
        texts = {}
        for name in REQUIRED.keys() | {"giftdata.xml"}:
            with open(os.path.join(XML_DIR, name), encoding="utf-8") as file:
                texts[name] = file.read()
    else:
        texts = build_files()
        os.makedirs(XML_DIR, exist_ok=True)
        for name, text in texts.items():
            with open(os.path.join(XML_DIR, name), "w", encoding="utf-8", newline="\n") as file:
                file.write(text)
    problems = check_all(texts)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print(f"{len(texts)} configuration files {'checked' if check_only else 'written and checked'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
