#!/usr/bin/env bash
# The safety net of a refactor that must change nothing a user sees: builds a
# base revision and the working tree side by side and compares
#   pictures: the command line run on every line of commandlines.txt, as PNG
#     and as SVG: exit status, standard output and error, the file's bytes;
#   windows: safetynet_walker's seeded walks through the three windows, one
#     hash of everything visible per action.
# Exit status 0 only when everything is identical.
#
#   bash tools/safetynet/run.sh [BASE_REV] [--seeds 1,2,3,4] [--actions 3000]
#                               [--tree DIR] [--build-dir DIR]
#
# BASE_REV defaults to HEAD; --tree compares another tree in place of the
# working tree; builds go to build-safetynet/ (ignored by git) unless
# --build-dir says otherwise.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(git -C "$here" rev-parse --show-toplevel)
base_rev=HEAD
seeds=1,2,3,4
actions=3000
tree=$repo
builds=$repo/build-safetynet
while (($#)); do
    case $1 in
    --seeds) seeds=$2; shift 2 ;;
    --actions) actions=$2; shift 2 ;;
    --tree) tree=$(cd "$2" && pwd); shift 2 ;;
    --build-dir) mkdir -p "$2"; builds=$(cd "$2" && pwd); shift 2 ;;
    -h | --help) sed -n '2,16p' "$0"; exit 0 ;;
    -*) echo "run.sh: unknown option $1" >&2; exit 2 ;;
    *) base_rev=$1; shift ;;
    esac
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/safetynet.XXXXXX")
# The base tree always at the same place for a commit, its files dated as the
# commit: then its build in $builds/base is still up to date on the next run
# against the same base, and only what changed is built again.
base_commit=$(git -C "$repo" rev-parse --verify "$base_rev^{commit}")
base_tree=${TMPDIR:-/tmp}/safetynet-base-$(id -u)-${base_commit:0:12}
remove_base_tree() {
    git -C "$repo" worktree remove --force "$base_tree" 2>/dev/null || rm -rf "$base_tree"
    git -C "$repo" worktree prune
}
cleanup() {
    remove_base_tree
    rm -rf "$scratch"
}
trap cleanup EXIT
remove_base_tree
git -C "$repo" worktree add --detach --quiet "$base_tree" "$base_commit"
(cd "$base_tree" && git ls-files -z | xargs -0 touch -h -d "@$(git log -1 --format=%ct)")
echo "base: $base_rev ($(git -C "$base_tree" rev-parse --short HEAD)) in $base_tree; compared: $tree"

seconds() { echo $((SECONDS - $1)) s; }

# --- Building ------------------------------------------------------------------------
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
build() { # build <side> <tree>
    local dir=$builds/$1
    mkdir -p "$dir"
    if ! { cmake -S "$here" -B "$dir" "${generator[@]}" -DPARABOLA_TREE="$2" -DPARABOLA_BENCHMARKS=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
        cmake --build "$dir" --target parabola safetynet_walker -j2; } >"$dir.log" 2>&1; then
        tail -30 "$dir.log"
        echo "run.sh: the $1 tree does not build; the whole log is $dir.log" >&2
        exit 2
    fi
}
started=$SECONDS
build base "$base_tree"
build work "$tree"
echo "built both in $(seconds $started)"

# --- Pictures ------------------------------------------------------------------------
# Each side runs in a folder of its own under the same relative file names, so
# that messages naming the file are the same text.
pictures_identical=0
pictures_total=0
draw() { # draw <side> <locale> <file> <arguments...>: the command in the side's folder
    local side=$1 locale=$2 file=$3 status=0
    shift 3
    (cd "$scratch/pictures/$side" && env -u LANGUAGE LANG="$locale" LC_ALL="$locale" \
        "$(cat "$builds/$side/program_path")" "$@" >"$file.stdout" 2>"$file.stderr") || status=$?
    echo $status >"$scratch/pictures/$side/$file.status"
}
pictures() {
    local number=0 line locale format file command part side differences
    mkdir -p "$scratch"/pictures/{base,work}
    while IFS= read -r line; do
        [[ -z ${line// /} || $line == \#* ]] && continue
        number=$((number + 1))
        locale=cs_CZ.UTF-8
        if [[ $line == LC_ALL=* ]]; then
            locale=${line%% *}
            locale=${locale#LC_ALL=}
            line=${line#* }
        fi
        local formats=(png svg)
        [[ $line == *'{out}'* ]] || formats=(none)
        for format in "${formats[@]}"; do
            file=picture$number.$format
            command=${line//\{out\}/$file}
            eval "local arguments=($command)"
            draw base "$locale" "$file" "${arguments[@]}" &
            draw work "$locale" "$file" "${arguments[@]}"
            wait $!
            differences=()
            for part in status stdout stderr; do
                cmp -s "$scratch/pictures"/{base,work}/"$file.$part" || differences+=("$part")
            done
            local base_file=$scratch/pictures/base/$file work_file=$scratch/pictures/work/$file
            if [[ -e $base_file || -e $work_file ]] && ! cmp -s "$base_file" "$work_file" 2>/dev/null; then
                differences+=("$format file")
            fi
            pictures_total=$((pictures_total + 1))
            if ((${#differences[@]} == 0)); then
                pictures_identical=$((pictures_identical + 1))
                continue
            fi
            echo "DIFFERENT (${differences[*]}): LC_ALL=$locale parabola $command"
            for side in base work; do
                local dir=$scratch/pictures/$side
                echo "  $side: exit $(cat "$dir/$file.status"), $([[ -e $dir/$file ]] && stat -c '%s bytes' "$dir/$file" || echo 'no file')"
                sed 's/^/    /' "$dir/$file.stderr" | head -5
            done
            if [[ -e $base_file && -e $work_file ]]; then
                if [[ $format == png ]]; then
                    echo "    $("$builds/work/safetynet_walker" --compare-pictures "$base_file" "$work_file")"
                else
                    diff "$base_file" "$work_file" | head -8 | sed 's/^/    /' || true
                fi
            fi
        done
    done <"$here/commandlines.txt"
}
started=$SECONDS
pictures
echo "pictures: $pictures_identical identical of $pictures_total ($(seconds $started))"

# --- Windows -------------------------------------------------------------------------
# The number of the first line where two files differ, nothing when they are equal.
first_difference() {
    [[ -s $1 && -s $2 ]] || { cmp -s "$1" "$2" || echo 1; return; }
    awk 'FNR == NR { line[FNR] = $0; count = FNR; next }
         !found && (FNR > count || line[FNR] != $0) { print FNR; found = 1 }
         { seen = FNR }
         END { if (!found && seen < count) print seen + 1 }' "$1" "$2"
}
walk() { # walk <side> <seed> <actions> [--dump]: the walker's lines on standard output
    local status=0
    env QT_QPA_PLATFORM=offscreen "$builds/$1/safetynet_walker" --seed "$2" --actions "$3" "${@:4}" \
        2>"$scratch/walk-$1-$2.stderr" || status=$?
    echo $status >"$scratch/walk-$1-$2.status"
}
walks_equal=1
walked=0
started=$SECONDS
for seed in ${seeds//,/ }; do
    base_walk=$scratch/walk-base-$seed work_walk=$scratch/walk-work-$seed
    walk base "$seed" "$actions" >"$base_walk" &
    walk work "$seed" "$actions" >"$work_walk"
    wait $!
    walked=$((walked + $(wc -l <"$work_walk") - 1))
    line=$(first_difference "$base_walk" "$work_walk")
    statuses=$(cat "$scratch/walk-base-$seed.status" "$scratch/walk-work-$seed.status" | tr '\n' ' ')
    if [[ -z $line && $statuses == "0 0 " ]]; then
        echo "seed $seed: $(($(wc -l <"$work_walk") - 1)) actions, every state equal"
        continue
    fi
    walks_equal=0
    for side in base work; do
        status=$(cat "$scratch/walk-$side-$seed.status")
        if ((status != 0)); then
            echo "seed $seed: the $side walker ended with status $status:"
            tail -5 "$scratch/walk-$side-$seed.stderr" | sed 's/^/    /'
        fi
    done
    [[ -n $line ]] || continue
    index=$((line - 1))
    echo "seed $seed: DIFFERENT from action $index on"
    if ((line > 1)); then
        echo "  the actions before it:"
        sed -n "$((line > 6 ? line - 6 : 1)),$((line - 1))p" "$base_walk" | sed 's/^/    /'
    fi
    echo "  base: $(sed -n "${line}p" "$base_walk")"
    echo "  work: $(sed -n "${line}p" "$work_walk")"
    echo "  the state after action $index, base (-) and work (+):"
    for side in base work; do
        walk "$side" "$seed" "$index" --dump | sed -n "/^$index /,\$p" >"$scratch/dump-$side-$seed"
    done
    diff -u "$scratch/dump-base-$seed" "$scratch/dump-work-$seed" | tail -n +3 | grep '^[-+]' | head -40 |
        sed 's/^/    /' || true
done
echo "windows: ($(seconds $started))"

echo
summary="pictures: $pictures_identical identical of $pictures_total; windows: seeds $seeds, $walked actions"
if ((walks_equal)); then
    echo "$summary, all hashes equal"
else
    echo "$summary, NOT all equal"
fi
((pictures_identical == pictures_total && walks_equal))
