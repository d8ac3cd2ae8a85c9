#!/usr/bin/env bash
# quimrys-batch report on the example jobs: a PDF with one page per two
# reported members, the members' names in it, the text of every job without
# load cases exactly the kept one (tests/data/report_golden), the pages of the
# load combinations after the members of the heavy-snow roof, the appendix of
# the lines along the span after every other page, and the usual failures.
set -euo pipefail
batch=$1
examples=$2
golden=$3
# BATCH_RUNNER, when set, runs the tool (Wine for the Windows build).
run_batch() { ${BATCH_RUNNER:-} "$batch" "$@"; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for job in simple_uniform simple_load_types cantilever_load_types sections_and_options; do
  run_batch report "$examples/$job.Rys" -o "$out/$job.pdf" > "$out/stdout" || fail "$job: exit $?"
  pages=$(pdfinfo "$out/$job.pdf" | awk '/^Pages:/ {print $2}')
  [ -n "$pages" ] && [ "$pages" -ge 1 ] || fail "$job: no pages"
  grep -q "$out/$job.pdf: $pages page" "$out/stdout" || fail "$job: stdout $(cat "$out/stdout")"
  text=$(pdftotext -raw "$out/$job.pdf" - | tr -d ' \n')
  for label in 部材名 断面2次ﾓｰﾒﾝﾄIx 備考 QUIM-Rys／Ver.2.0.6 "$job.Rys"; do
    [[ $text == *"$label"* ]] || fail "$job: '$label' not in the PDF"
  done
  [ "$text" == "$(cat "$golden/$job.pdftext")" ] || fail "$job: the PDF's text is not the kept one"
done

run_batch report "$examples/snow_roof.Rys" -o "$out/snow_roof.pdf" > /dev/null || fail "snow_roof: exit $?"
pages=$(pdfinfo "$out/snow_roof.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 2 ] || fail "snow_roof: $pages pages"
members=$(pdftotext -raw -f 1 -l 1 "$out/snow_roof.pdf" - | tr -d ' \n')
combinations=$(pdftotext -raw -f 2 -l 2 "$out/snow_roof.pdf" - | tr -d ' \n')
[[ $members == *屋根梁R1* && $members != *荷重組合せ* ]] || fail "snow_roof: page 1"
for label in ■荷重組合せによる検定 部材名屋根梁R1 多雪区域 長期G+P 長期積雪G+P+0.7S 短期積雪G+P+S 決定組合せ 総合判定 参考値 -2-; do
  [[ $combinations == *"$label"* ]] || fail "snow_roof: '$label' not on page 2"
done

# --span-appendix: the pages of before as they were, then a half page a
# member (the off-centre point load's warning among them).
run_batch report "$examples/simple_load_types.Rys" -o "$out/appendix.pdf" --span-appendix > /dev/null ||
  fail "appendix: exit $?"
pages=$(pdfinfo "$out/appendix.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 8 ] || fail "appendix: $pages pages"
[ "$(pdftotext -raw -l 4 "$out/appendix.pdf" - | tr -d ' \n')" == "$(cat "$golden/simple_load_types.pdftext")" ] ||
  fail "appendix: the pages before it are not the kept ones"
appendix=$(pdftotext -raw -f 8 -l 8 "$out/appendix.pdf" - | tr -d ' \n')
for label in ■付録断面力図 部材名複合B7 最大値 算定位置の値 "曲げﾓｰﾒﾝﾄM(kg" "せん断力Q(kg" たわみδ 算定位置x=2.275m -8-; do
  [[ $appendix == *"$label"* ]] || fail "appendix: '$label' not on page 8"
done
run_batch report "$examples/snow_roof.Rys" -o "$out/snow_appendix.pdf" --span-appendix > /dev/null
[[ $(pdftotext -raw -f 2 -l 2 "$out/snow_appendix.pdf" - | tr -d ' \n') == *■荷重組合せによる検定* ]] ||
  fail "snow_roof appendix: the combinations are not on page 2"
[[ $(pdftotext -raw -f 3 -l 3 "$out/snow_appendix.pdf" - | tr -d ' \n') == *■付録断面力図部材名屋根梁R1* ]] ||
  fail "snow_roof appendix: not on page 3"

# An existing PDF is replaced.
echo "old" > "$out/old.pdf"
run_batch report "$examples/simple_uniform.Rys" -o "$out/old.pdf" > /dev/null
head -c 5 "$out/old.pdf" | grep -q '%PDF-' || fail "existing PDF not replaced"

# Failures: exit 1 with one message line, and no file.
set +e
run_batch report "$out/missing.Rys" -o "$out/missing.pdf" 2> "$out/err"; rc=$?
set -e
[ "$rc" -eq 1 ] || fail "missing job: exit $rc"
grep -q "missing.Rys: file not found" "$out/err" || fail "missing job: $(cat "$out/err")"
[ ! -e "$out/missing.pdf" ] || fail "missing job wrote a PDF"
set +e
run_batch report "$examples/simple_uniform.Rys" -o "$out/no/such/folder/x.pdf" 2> "$out/err"; rc=$?
run_batch report "$examples/simple_uniform.Rys" 2> /dev/null; usage=$?
set -e
[ "$rc" -eq 1 ] || fail "unwritable PDF: exit $rc"
grep -q "x.pdf: フォルダーにファイルを作れません" "$out/err" || fail "unwritable PDF: $(cat "$out/err")"
[ "$usage" -eq 2 ] || fail "no -o: exit $usage"
echo "ok"
