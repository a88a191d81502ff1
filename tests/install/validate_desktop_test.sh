#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop entry, the software-centre data and the man page pass the tools that
# desktops and distributions check them with. Usage: validate_desktop_test.sh BUILD_DIR
set -euo pipefail
build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
for tool in desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing (scripts/setup.sh installs it)" >&2
        exit 1
    }
done

desktop-file-validate "$source_dir/packaging/org.tabbix.Tabbix.desktop"
appstreamcli validate --no-net --pedantic "$build/org.tabbix.Tabbix.metainfo.xml"

# The same check lintian makes: groff must have nothing to say about the page.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$build/tabbix.6" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "FAIL: the man page gives warnings:" >&2
    echo "$warnings" >&2
    exit 1
fi
# Every form of the usage stands in the synopsis (help2man stops reading it at a line it
# does not take for one, and the rest of the usage lands in the description).
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$build/tabbix.6" 2>/dev/null)
synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' <<<"$page")
for form in "tabbix --headless --script" "tabbix --headless --autoplay" "--budget-ms M" \
    "tabbix store dump" "tabbix --help | --version"; do
    grep -qF -- "$form" <<<"$synopsis" || {
        echo "FAIL: the man page's synopsis lacks \"$form\":" >&2
        echo "$synopsis" >&2
        exit 1
    }
done
echo "desktop entry, metainfo and man page validate"
