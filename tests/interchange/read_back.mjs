// Reads a puzzle file with a solvers' parser and prints what it found as JSON on one line:
//   node read_back.mjs NODE_MODULES FORMAT FILE
// ipuz, xd and jpz crosswords go through @xwordly/xword-parser; .puz through puzjs; a word
// search (which that parser does not take) through JSON.parse (ipuz) or fast-xml-parser (jpz).
import { createRequire } from 'module';
import { readFileSync } from 'fs';

const [modules, format, file] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const bytes = readFileSync(file);

function out(value) { process.stdout.write(JSON.stringify(value) + '\n'); }

// The grid's numbers as every reader of a format without them gives them: a letter cell starts
// an answer across (down) when the cell before it is no letter and the one after it is.
function numbered(letters) {
  let next = 1;
  return letters.map((row, y) => row.map((open, x) => {
    const at = (cx, cy) => cy >= 0 && cy < letters.length && cx >= 0 && cx < row.length && letters[cy][cx];
    const starts = open && ((!at(x - 1, y) && at(x + 1, y)) || (!at(x, y - 1) && at(x, y + 1)));
    return starts ? next++ : 0;
  }));
}

if (format === 'puz') {
  const puz = require(modules + '/puzjs');
  // The reader talks on the console as it reads; only the result goes out.
  const log = console.log;
  console.log = () => {};
  const decoded = puz.decode(new Uint8Array(bytes));
  console.log = log;
  const numbers = numbered(decoded.grid.map((row) => row.map((c) => c !== '.')));
  const list = (clues) => clues.map((text, number) => ({ number, text })).filter((c) => c.text != null);
  out({
    reader: 'puzjs',
    title: decoded.meta.title, author: decoded.meta.author, copyright: decoded.meta.copyright, notes: decoded.meta.description,
    width: decoded.grid[0].length, height: decoded.grid.length,
    cells: decoded.grid.map((row, y) => row.map((c, x) => ({ s: c === '.' ? '' : c, n: numbers[y][x], b: c === '.', c: false }))),
    circles: decoded.circles,
    across: list(decoded.clues.across), down: list(decoded.clues.down),
  });
} else if (format === 'ipuz-json') {
  out({ reader: 'JSON.parse', puzzle: JSON.parse(bytes.toString('utf8')) });
} else if (format === 'jpz-xml') {
  const { XMLParser, XMLValidator } = require(modules + '/fast-xml-parser');
  const text = bytes.toString('utf8');
  const valid = XMLValidator.validate(text);
  if (valid !== true) { out({ error: JSON.stringify(valid) }); process.exit(1); }
  const parser = new XMLParser({ ignoreAttributes: false, attributeNamePrefix: '', isArray: (name) => ['cell', 'word', 'clue', 'clues'].includes(name) });
  out({ reader: 'fast-xml-parser', puzzle: parser.parse(text) });
} else {
  const { parse } = await import(modules + '/@xwordly/xword-parser/dist/index.mjs');
  try {
    const puzzle = parse(format === 'xd' ? bytes.toString('utf8') : bytes.toString('utf8'), { filename: 'puzzle.' + format });
    out({
      reader: 'xword-parser',
      title: puzzle.title ?? '', author: puzzle.author ?? '', copyright: puzzle.copyright ?? '', notes: puzzle.notes ?? '',
      width: puzzle.grid.width, height: puzzle.grid.height,
      cells: puzzle.grid.cells.map((row) => row.map((c) => ({ s: c.solution ?? '', n: c.number ?? 0, b: !!c.isBlack, c: !!c.isCircled }))),
      across: puzzle.clues.across.map((c) => ({ number: c.number, text: c.text })),
      down: puzzle.clues.down.map((c) => ({ number: c.number, text: c.text })),
    });
  } catch (e) {
    out({ error: String(e && e.message || e) });
    process.exit(1);
  }
}
