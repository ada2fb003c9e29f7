#include "report/statement_style.h"

namespace odovo::report {

// On paper the content is 186 mm wide, which A4 (210 mm) and Letter (216 mm) both hold
// within their margins; no table row is split between pages, a table's headings stand
// at the top of each page it runs over, and nothing says a thing by colour alone.
const char kStatementStyle[] = R"(* { box-sizing: border-box; }
html { background: #fff; color: #000; }
body { font-family: "DejaVu Sans", Verdana, Arial, sans-serif; font-size: 15px; line-height: 1.4;
  max-width: 62rem; margin: 0 auto; padding: 1rem 1.5rem 2rem; overflow-wrap: break-word; }
h1 { font-size: 1.7rem; margin: 0 0 .4rem; }
h2 { font-size: 1.3rem; margin: 1.8rem 0 .6rem; padding-bottom: .15rem; border-bottom: 2px solid #000;
  break-after: avoid; }
h3 { font-size: 1.05rem; margin: 1.1rem 0 .35rem; break-after: avoid; }
h4 { font-size: 1em; line-height: 1.2; margin: .35rem 0 .15rem; break-after: avoid; }
p { margin: .3rem 0 .6rem; }
.note { font-size: .85em; }
dl.facts { display: grid; grid-template-columns: max-content minmax(0, 1fr); gap: .15rem 1.2rem; margin: .4rem 0; }
dl.facts dt { font-weight: bold; }
dl.facts dd { margin: 0; min-width: 0; overflow-wrap: anywhere; }
.hash, code { font-family: "DejaVu Sans Mono", Menlo, Consolas, monospace; font-size: .9em; }
table { border-collapse: collapse; margin: 0 0 .8rem; font-variant-numeric: tabular-nums; }
caption { text-align: left; font-weight: bold; padding: .2rem 0; }
th, td { border: 1px solid #666; padding: .12rem .45rem; text-align: left; vertical-align: top; }
thead { display: table-header-group; }
thead th { background: #e8e8e8; border-bottom: 2px solid #000; }
tr { break-inside: avoid; page-break-inside: avoid; }
td.n, th.n { text-align: right; }
td.n { white-space: nowrap; }
.wide, .energies { max-width: 100%; overflow-x: auto; }
table.periods { font-size: .85em; }
table.periods th { overflow-wrap: break-word; }
section.figures table, table.totals { break-inside: avoid; }
table.entries td:nth-child(1), table.entries td:nth-child(3), table.entries td:nth-child(4),
table.entries td:nth-child(5), table.entries td:nth-child(7) { text-align: right; white-space: nowrap; }
table.entries td:nth-child(6) { overflow-wrap: anywhere; }
table.findings td:nth-child(3), table.findings td:nth-child(4) { overflow-wrap: anywhere; }
.lines { font-family: "DejaVu Sans Mono", Menlo, Consolas, monospace; white-space: pre-wrap; }
div.energies table { margin-bottom: .5rem; }
ul.sentences { font-size: .9em; margin: 0 0 .4rem; padding-left: 1.2rem; }
.side { display: flex; flex-wrap: wrap; gap: 0 2.5rem; }
div.views { display: flex; flex-wrap: wrap; gap: 1rem 1.2rem; }
figure { margin: 0; break-inside: avoid; }
div.views figure svg { display: block; width: 240px; max-width: 100%; height: auto; border: 1px solid #000; }
figcaption { font-size: .85rem; text-align: center; padding-top: .15rem; }
/* A chart with its numbers beside it, or under it when they need the width. */
figure.chart { display: flex; flex-wrap: wrap; align-items: flex-start; gap: .3rem 1.2rem; margin: 1rem 0 1.4rem; }
figure.chart figcaption { flex: 1 0 100%; text-align: left; font-weight: bold; font-size: .95rem; padding: 0; }
figure.chart svg { display: block; flex: 1 1 30rem; min-width: 0; height: auto; }
figure.chart table { flex: 0 1 auto; font-size: .85em; }
figure.chart td { text-align: right; white-space: nowrap; }
footer { margin-top: 2rem; font-size: .85rem; }
footer h2 { font-size: 1.05rem; }
@page { margin: 14mm 12mm; }
@media print {
  body { font-size: 9.5pt; max-width: 186mm; margin: 0; padding: 0; }
  h1 { font-size: 16pt; }
  h2 { font-size: 12.5pt; margin-top: 5mm; }
  h3 { font-size: 10.5pt; }
  table { font-size: 8.5pt; }
  /* One column per energy's volume and consumption and per category: narrower. */
  table.periods { font-size: 7.5pt; }
  table.periods th, table.periods td { padding: .1rem .22rem; }
  .wide, .energies { overflow: visible; }
  thead th { background: none; }
  section.entries { break-before: page; }
  section.periods table, section.views figure { break-inside: avoid; }
  div.views figure svg { width: 56mm; }
  figure.chart svg { flex-basis: 110mm; }
  figure.chart figcaption { font-size: 10pt; }
  figure.chart table { font-size: 7.5pt; }
  figure.chart th, figure.chart td { padding: 0 .3rem; }
  footer { break-inside: avoid; }
}
)";

}  // namespace odovo::report
