#!/usr/bin/env bash
# A logbook kept in git: two branches that each deleted and corrected entries are merged
# by a real `git merge` through odovo-merge as the merge driver, and `git diff` prints
# odovo-report --diff. Then a conflict: git stops, the file holds both versions, and the
# conflict is named by the logbook's path. Neither merge leaves an untracked file.
# Arguments: odovo-merge, odovo-report, a scratch folder.
set -euo pipefail
merge_tool=$1 report_tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
# Whatever git does not track, which no merge may leave behind.
untracked() { git status --porcelain --untracked-files=all | grep '^??' || true; }
crlf() { printf '%s\r\n' "$@"; }
header=0000/00/00,km,EUR,liter,gas

export GIT_CONFIG_NOSYSTEM=1 HOME=$work GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t
git init -q -b main repo && cd repo
# The three lines of the README.
echo 'Odovo.txt merge=odovo diff=odovo' > .gitattributes
git config merge.odovo.driver "$merge_tool --base %O %A %B --output %A --label %P"
git config diff.odovo.command "$report_tool --diff"

crlf $header 2024/01/05,012000,68.00,40.00,gas 2024/01/10,012300,9.00,0.00,wash \
     2024/01/19,012650,65.45,38.50,gas 2024/02/02,013300,66.00,39.00,gas > Odovo.txt
git add . && git commit -qm base

git checkout -qb phone
crlf $header 2024/01/05,012000,68.00,40.00,gas \
     2024/01/19,012650,65.45,36.50,gas 2024/02/02,013300,66.00,39.00,gas > Odovo.txt
git commit -qam "phone: wash deleted, a volume corrected"

git checkout -q main
crlf $header 2024/01/05,012000,68.00,40.00,gas 2024/01/10,012300,9.00,0.00,wash \
     2024/01/19,012650,65.45,38.50,gas 2024/02/02,013300,61.00,39.00,gas 2024/02/20,013900,64.10,37.70,gas > Odovo.txt
git commit -qam "laptop: a price corrected, a fill-up added"

git merge -q --no-edit phone || fail "git merge stopped"
expected=$(crlf $header 2024/01/05,012000,68.00,40.00,gas 2024/01/19,012650,65.45,36.50,gas \
                2024/02/02,013300,61.00,39.00,gas 2024/02/20,013900,64.10,37.70,gas)
[ "$(cat Odovo.txt)" = "$expected" ] || fail "merged: $(cat -A Odovo.txt)"
[ -z "$(untracked)" ] || fail "left behind by the merge: $(untracked)"

diff_text=$(git diff HEAD~1 HEAD)
grep -q '^Entries: 0 added, 1 removed, 1 changed$' <<<"$diff_text" || fail "git diff: $diff_text"
grep -q '^      volume: 38.50 -> 36.50$' <<<"$diff_text" || fail "git diff: $diff_text"
grep -q '^--- a/Odovo.txt' <<<"$diff_text" || fail "git diff: $diff_text"
# The commit that made the logbook: git gives /dev/null for the side without it.
first=$(git show --ext-diff --format= "$(git rev-list --max-parents=0 HEAD)" -- Odovo.txt)
grep -q '^Entries: 4 added, 0 removed, 0 changed$' <<<"$first" || fail "git show of the first commit: $first"

# Both branches correct the same entry differently: git reports the conflict, and the
# file holds both versions for the person to choose from.
git checkout -qb phone2
crlf $header 2024/01/05,012000,68.00,40.00,gas 2024/01/19,012650,65.45,35.00,gas \
     2024/02/02,013300,61.00,39.00,gas 2024/02/20,013900,64.10,37.70,gas > Odovo.txt
git commit -qam "phone: volume corrected again"
git checkout -q main
crlf $header 2024/01/05,012000,68.00,40.00,gas 2024/01/19,012650,65.45,36.00,gas \
     2024/02/02,013300,61.00,39.00,gas 2024/02/20,013900,64.10,37.70,gas > Odovo.txt
git commit -qam "laptop: volume corrected otherwise"
out=$work/merge.out
if git merge -q --no-edit phone2 >"$out" 2>&1; then fail "a conflict was merged silently"; fi
grep -q '^conflict in Odovo.txt: both copies changed the same entry differently$' "$out" || fail "$(cat "$out")"
grep -q '^  ours line 3: 2024/01/19,012650,65.45,36.00,gas$' "$out" || fail "$(cat "$out")"
grep -q '^  theirs line 3: 2024/01/19,012650,65.45,35.00,gas$' "$out" || fail "$(cat "$out")"
if grep -q 'merge_file' "$out"; then fail "a temporary file is named: $(cat "$out")"; fi
grep -q 'CONFLICT' "$out" || fail "$(cat "$out")"
[ -z "$(untracked)" ] || fail "left behind by the conflicted merge: $(untracked)"
expected=$(crlf $header 2024/01/05,012000,68.00,40.00,gas 2024/01/19,012650,65.45,36.00,gas \
                2024/01/19,012650,65.45,35.00,gas 2024/02/02,013300,61.00,39.00,gas 2024/02/20,013900,64.10,37.70,gas)
[ "$(cat Odovo.txt)" = "$expected" ] || fail "conflict kept: $(cat -A Odovo.txt)"
echo "git merge driver and diff command: ok"
