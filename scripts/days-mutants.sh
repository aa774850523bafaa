#!/usr/bin/env bash
# Tests bookkeeping_days against faults planted in the program itself: each patch under
# tests/days/mutants changes one rule of the product (its first line says which). For each, the
# patch is applied to a scratch copy of the committed tree, bookkeeping_days is built there and
# plays the days; the fault is caught when the days end in a violation (or fail). A run of the
# unchanged tree on the same days comes first and must be clean.
#
#   scripts/days-mutants.sh [--seeds N] [--first S] [--jobs J] [MUTANT...]
#
# Prints "caught" or "MISSED" per mutant and exits 0 only when every mutant was caught. The
# scratch copy and its Release build are kept in $QEL_MUTANTS_DIR (default /tmp/qel-mutants)
# so that a second run builds only what a patch touches; a scratch folder removed by hand is made
# again. --jobs J (default half the cores) is what the build uses and how many days play at once.
# A mutant's days stop at the first violation; the unchanged tree plays them all.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
scratch=${QEL_MUTANTS_DIR:-/tmp/qel-mutants}
seeds=20
first=1
cores=$(nproc 2>/dev/null || echo 2)
jobs=$(( cores / 2 > 0 ? cores / 2 : 1 ))
wanted=()
while [ $# -gt 0 ]; do
    case "$1" in
    --seeds) seeds=$2; shift 2 ;;
    --first) first=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) wanted+=("$1"); shift ;;
    esac
done

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "days-mutants.sh: --jobs takes a whole number above 0" >&2
    exit 2
fi

# The scratch copy follows the committed tree: the tree's HEAD, with no patch applied. A scratch
# folder removed by hand leaves its worktree registered: that registration is pruned first.
if [ ! -d "$scratch/.git" ] && [ ! -f "$scratch/.git" ]; then
    git -C "$here" worktree prune
    if [ -d "$scratch" ] && [ -z "$(ls -A "$scratch")" ]; then
        rmdir "$scratch"
    fi
    git -C "$here" worktree add --force --detach "$scratch" HEAD >/dev/null
fi
git -C "$scratch" checkout --detach --quiet "$(git -C "$here" rev-parse HEAD)"
git -C "$scratch" reset --hard --quiet
cmake -S "$scratch" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null

built=yes
stop_at_violation=no
# Builds the days and plays them, the seeds split among the jobs; fails when any part fails.
days() {
    built=yes
    ninja -C "$scratch/build" -j "$jobs" bookkeeping_days >"$scratch/build.log" 2>&1 || { built=no; return 1; }
    local parts=$(( jobs < seeds ? jobs : seeds )) pids=() status=0
    (( parts > 0 )) || parts=1
    local each=$(( (seeds + parts - 1) / parts ))
    for (( p = 0; p < parts; ++p )); do
        local from=$(( first + p * each )) count=$each
        (( from + count <= first + seeds )) || count=$(( first + seeds - from ))
        (( count > 0 )) || break
        QT_QPA_PLATFORM=offscreen "$scratch/build/tests/bin/bookkeeping_days" --seeds "$count" --first "$from" \
            >"$scratch/days-$p.log" 2>&1 &
        pids+=($!)
    done
    # A mutant's days stop at the first violation any part reports: the verdict is made.
    if [ "$stop_at_violation" = yes ]; then
        while [ -n "$(jobs -rp)" ]; do
            if grep -q VIOLATION "$scratch"/days-*.log 2>/dev/null; then
                kill "${pids[@]}" 2>/dev/null || true
                status=1
                break
            fi
            sleep 1
        done
    fi
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
    cat "$scratch"/days-*.log >"$scratch/days.log"
    rm -f "$scratch"/days-*.log
    return $status
}

if ! days; then
    echo "the unchanged tree is not clean on seeds $first to $((first + seeds - 1)):"
    if [ $built = no ]; then tail -5 "$scratch/build.log"; else grep -m 5 VIOLATION "$scratch/days.log" || tail -5 "$scratch/days.log"; fi
    exit 2
fi

missed=0
stop_at_violation=yes
for patch in "$here"/tests/days/mutants/*.patch; do
    name=$(basename "$patch" .patch)
    if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " == *" $name "* ]]; then
        continue
    fi
    if ! git -C "$scratch" apply "$patch"; then
        echo "MISSED $name: the patch no longer applies"
        missed=$((missed + 1))
        continue
    fi
    status=0
    days || status=$?
    git -C "$scratch" apply -R "$patch"
    if [ $built = no ]; then
        echo "MISSED $name: it does not build"
        tail -5 "$scratch/build.log"
        missed=$((missed + 1))
    elif [ $status -ne 0 ]; then
        first_seen=$(grep -m 1 VIOLATION "$scratch/days.log" | cut -c1-160 || true)
        echo "caught $name: ${first_seen:-the days failed}"
    else
        echo "MISSED $name: $(head -1 "$patch")"
        missed=$((missed + 1))
    fi
done
# Leave the scratch build as the unchanged tree.
ninja -C "$scratch/build" -j "$jobs" bookkeeping_days >/dev/null 2>&1 || true
[ $missed -eq 0 ]
