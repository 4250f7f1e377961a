// Builds the icon tables from the installed icon fonts and writes the one data file that the
// C++ side (embedded as a resource) and the Python package both read.
//
//   node tools/gen_icon_tables.mjs <node_modules dir> <output dir>
//
// Writes <output dir>/icons.json and copies the fonts Qt registers next to it.
//
// Set 1, Material: every name of the font package's name list, each base icon followed by its
// "_outlined", "_rounded" and "_sharp" forms (from the outlined, round and sharp fonts), in name
// order. Names that begin with a digit have the leading number spelled out ("3d_rotation" →
// "three_d_rotation"), so that every name is an identifier in Python. The table starts at "abc"
// and ends with the "zoom_out" forms. The fonts' ligature tables know more names than the list:
// older spellings of an icon (an alias draws the same glyph as a listed name) follow that icon's
// forms; names of icons the list lacks ("lock_outline", "info_outline") take their place in name
// order. Each has the four forms too: a style font that lacks the name gives the form the glyph
// of the aliased icon in that style, or the name's own glyph from the font that knows it.
// Set 2, iOS-style: every ligature of the iOS-style font, in name order.
//
// Each entry is [name, font index, glyph]: the glyph is the private-use code point of the icon
// (read from the fonts themselves: a ligature's glyph mapped back through the character map), or,
// for a font whose icons have no code points, the ligature text that draws it.

import { copyFileSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';

const [modulesDir, outDir] = process.argv.slice(2);
if (!modulesDir || !outDir) {
  console.error('usage: gen_icon_tables.mjs <node_modules dir> <output dir>');
  process.exit(2);
}

// ---- font tables ---------------------------------------------------------------------------

// The tables of a TrueType/OpenType font or of a WOFF 1.0 file, by tag.
function fontTables(bytes) {
  const tag = (o) => bytes.toString('latin1', o, o + 4);
  const tables = {};
  if (tag(0) === 'wOFF') {
    const count = bytes.readUInt16BE(12);
    for (let i = 0; i < count; i++) {
      const e = 44 + i * 20;
      const offset = bytes.readUInt32BE(e + 4), compLength = bytes.readUInt32BE(e + 8), origLength = bytes.readUInt32BE(e + 12);
      const data = bytes.subarray(offset, offset + compLength);
      tables[tag(e)] = compLength < origLength ? inflateSync(data) : data;
    }
    return tables;
  }
  const count = bytes.readUInt16BE(4);
  for (let i = 0; i < count; i++) {
    const e = 12 + i * 16;
    const offset = bytes.readUInt32BE(e + 8), length = bytes.readUInt32BE(e + 12);
    tables[tag(e)] = bytes.subarray(offset, offset + length);
  }
  return tables;
}

// Character → glyph from the best Unicode subtable (format 12 or 4).
function readCmap(cmap) {
  const map = new Map();
  const count = cmap.readUInt16BE(2);
  let best = null;
  for (let i = 0; i < count; i++) {
    const platform = cmap.readUInt16BE(4 + i * 8), encoding = cmap.readUInt16BE(6 + i * 8);
    const offset = cmap.readUInt32BE(8 + i * 8);
    const format = cmap.readUInt16BE(offset);
    const unicode = platform === 0 || (platform === 3 && (encoding === 1 || encoding === 10));
    if (!unicode) continue;
    if (format === 12 && (!best || best.format !== 12)) best = { format, offset };
    else if (format === 4 && !best) best = { format, offset };
  }
  if (!best) throw new Error('font has no Unicode character map');
  const o = best.offset;
  if (best.format === 12) {
    const groups = cmap.readUInt32BE(o + 12);
    for (let g = 0; g < groups; g++) {
      const start = cmap.readUInt32BE(o + 16 + g * 12), end = cmap.readUInt32BE(o + 20 + g * 12);
      const glyph = cmap.readUInt32BE(o + 24 + g * 12);
      for (let c = start; c <= end; c++) map.set(c, glyph + c - start);
    }
    return map;
  }
  const segs = cmap.readUInt16BE(o + 6) / 2;
  const ends = o + 14, starts = ends + segs * 2 + 2, deltas = starts + segs * 2, ranges = deltas + segs * 2;
  for (let s = 0; s < segs; s++) {
    const end = cmap.readUInt16BE(ends + s * 2), start = cmap.readUInt16BE(starts + s * 2);
    const delta = cmap.readInt16BE(deltas + s * 2), rangeOffset = cmap.readUInt16BE(ranges + s * 2);
    for (let c = start; c <= end && c !== 0xffff; c++) {
      let glyph;
      if (rangeOffset === 0) glyph = (c + delta) & 0xffff;
      else {
        const at = ranges + s * 2 + rangeOffset + (c - start) * 2;
        glyph = cmap.readUInt16BE(at);
        if (glyph !== 0) glyph = (glyph + delta) & 0xffff;
      }
      if (glyph !== 0) map.set(c, glyph);
    }
  }
  return map;
}

function readCoverage(buf, o) {
  const format = buf.readUInt16BE(o);
  const glyphs = [];
  if (format === 1) {
    const n = buf.readUInt16BE(o + 2);
    for (let i = 0; i < n; i++) glyphs.push(buf.readUInt16BE(o + 4 + i * 2));
  } else if (format === 2) {
    const n = buf.readUInt16BE(o + 2);
    for (let i = 0; i < n; i++) {
      const start = buf.readUInt16BE(o + 4 + i * 6), end = buf.readUInt16BE(o + 6 + i * 6);
      for (let g = start; g <= end; g++) glyphs.push(g);
    }
  }
  return glyphs;
}

// Every ligature substitution of the font: [component glyphs..., ligature glyph].
function readLigatures(gsub) {
  const out = [];
  const lookupList = gsub.readUInt16BE(8);
  const lookups = gsub.readUInt16BE(lookupList);
  for (let l = 0; l < lookups; l++) {
    const lo = lookupList + gsub.readUInt16BE(lookupList + 2 + l * 2);
    let type = gsub.readUInt16BE(lo);
    const subCount = gsub.readUInt16BE(lo + 4);
    for (let s = 0; s < subCount; s++) {
      let so = lo + gsub.readUInt16BE(lo + 6 + s * 2);
      if (type === 7) { // extension: the real subtable sits further away
        const realType = gsub.readUInt16BE(so + 2);
        so += gsub.readUInt32BE(so + 4);
        if (realType !== 4) continue;
      } else if (type !== 4) continue;
      const firsts = readCoverage(gsub, so + gsub.readUInt16BE(so + 2));
      const setCount = gsub.readUInt16BE(so + 4);
      for (let i = 0; i < setCount; i++) {
        const setOffset = so + gsub.readUInt16BE(so + 6 + i * 2);
        const ligCount = gsub.readUInt16BE(setOffset);
        for (let j = 0; j < ligCount; j++) {
          const lig = setOffset + gsub.readUInt16BE(setOffset + 2 + j * 2);
          const glyph = gsub.readUInt16BE(lig), comps = gsub.readUInt16BE(lig + 2);
          const seq = [firsts[i]];
          for (let k = 1; k < comps; k++) seq.push(gsub.readUInt16BE(lig + 4 + (k - 1) * 2));
          out.push([seq, glyph]);
        }
      }
    }
  }
  return out;
}

// name → the glyph's private-use code point, or null for a glyph reachable only by its ligature.
function ligatureCodePoints(file) {
  const tables = fontTables(readFileSync(file));
  const cmap = readCmap(tables.cmap);
  const charOfGlyph = new Map();
  const pointOfGlyph = new Map();
  for (const [c, g] of cmap) {
    if (c < 0xe000) { if (!charOfGlyph.has(g)) charOfGlyph.set(g, c); }
    else if (!pointOfGlyph.has(g) || c < pointOfGlyph.get(g)) pointOfGlyph.set(g, c);
  }
  const names = new Map();
  for (const [seq, glyph] of readLigatures(tables.GSUB)) {
    const chars = seq.map((g) => charOfGlyph.get(g));
    if (chars.some((c) => c === undefined)) continue;
    const name = String.fromCodePoint(...chars);
    if (!names.has(name)) names.set(name, pointOfGlyph.get(glyph) ?? null);
  }
  return names;
}

// ---- names -----------------------------------------------------------------------------------

const ones = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven',
  'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen', 'nineteen'];
const tens = ['', '', 'twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety'];
function spellNumber(n) {
  if (n < 20) return ones[n];
  if (n < 100) return tens[Math.floor(n / 10)] + (n % 10 ? '_' + ones[n % 10] : '');
  if (n < 1000) return ones[Math.floor(n / 100)] + '_hundred' + (n % 100 ? '_' + spellNumber(n % 100) : '');
  return String(n).split('').map((d) => ones[+d]).join('_');
}
// "3d_rotation" → "three_d_rotation", "10k" → "ten_k", "123" → "one_hundred_twenty_three".
export function identifierName(name) {
  const m = /^([0-9]+)(.*)$/.exec(name);
  if (!m) return name;
  const rest = m[2];
  return spellNumber(parseInt(m[1], 10)) + (rest === '' || rest.startsWith('_') ? rest : '_' + rest);
}

const byName = (a, b) => (a < b ? -1 : a > b ? 1 : 0);

// Keeps name order but pins the given first and last names when the list has them.
function pinEnds(names, first, last) {
  const out = names.filter((n) => n !== first && n !== last);
  if (names.includes(first)) out.unshift(first);
  if (names.includes(last)) out.push(last);
  return out;
}

// ---- tables ----------------------------------------------------------------------------------

const materialDir = join(modulesDir, 'material-icons');
const materialNames = JSON.parse(
  /\[([\s\S]*?)\]/.exec(readFileSync(join(materialDir, 'index.d.ts'), 'utf8'))[0].replace(/,\s*\]/, ']'));
const materialStyles = [
  { suffix: '', key: 'material', woff: 'material-icons.woff', woff2: 'material-icons.woff2' },
  { suffix: '_outlined', key: 'material_outlined', woff: 'material-icons-outlined.woff', woff2: 'material-icons-outlined.woff2' },
  { suffix: '_rounded', key: 'material_rounded', woff: 'material-icons-round.woff', woff2: 'material-icons-round.woff2' },
  { suffix: '_sharp', key: 'material_sharp', woff: 'material-icons-sharp.woff', woff2: 'material-icons-sharp.woff2' },
];
const cupertinoFont = { key: 'cupertino', ttf: 'Framework7Icons-Regular.ttf', woff2: 'Framework7Icons-Regular.woff2' };

const fonts = [...materialStyles.map((s) => ({ key: s.key, file: s.woff2 })), { key: cupertinoFont.key, file: cupertinoFont.woff2 }];
const fontIndex = Object.fromEntries(fonts.map((f, i) => [f.key, i]));

const styleCodes = materialStyles.map((s) => ligatureCodePoints(join(materialDir, 'iconfont', s.woff)));
const renamed = new Map(materialNames.map((n) => [identifierName(n), n]));

// The ligature names the list lacks: an alias of the listed icon whose glyph it draws (in the
// first font that knows the name), or an icon of its own.
const listed = new Set(materialNames);
const listedForms = new Set([...renamed.keys()].flatMap((n) => materialStyles.map((s) => n + s.suffix)));
const aliasesOf = new Map(); // listed font name → alias font names
const glyphOwner = styleCodes.map((codes) => {
  const owner = new Map();
  for (const n of materialNames) if (codes.get(n) != null && !owner.has(codes.get(n))) owner.set(codes.get(n), n);
  return owner;
});
const extraNames = [...new Set(styleCodes.flatMap((codes) => [...codes.keys()]))]
  .filter((n) => !listed.has(n) && /^[a-z0-9_]+$/.test(n) && !listedForms.has(identifierName(n)))
  .sort(byName);
for (const n of extraNames) {
  const i = styleCodes.findIndex((codes) => codes.has(n));
  const owner = glyphOwner[i].get(styleCodes[i].get(n));
  if (owner) {
    if (!aliasesOf.has(owner)) aliasesOf.set(owner, []);
    aliasesOf.get(owner).push(n);
  } else {
    renamed.set(identifierName(n), n);
  }
}

const material = [];
const missing = [];
let aliasCount = 0;
// The four forms of `fontName` under `name`; `owner`: the listed icon an alias draws.
const addForms = (name, fontName, owner) => {
  const known = styleCodes.findIndex((codes) => codes.has(fontName));
  materialStyles.forEach((style, i) => {
    let point = styleCodes[i].get(fontName);
    let font = i, text = fontName;
    if (point === undefined && owner !== undefined && styleCodes[i].has(owner)) {
      point = styleCodes[i].get(owner);
      text = owner;
    } else if (point === undefined && !listed.has(fontName)) {
      font = known;
      point = styleCodes[known].get(fontName);
    }
    if (point === undefined) missing.push(fontName + style.suffix);
    else material.push([name + style.suffix, fontIndex[materialStyles[font].key], point ?? text]);
  });
};
for (const name of pinEnds([...renamed.keys()].sort(byName), 'abc', 'zoom_out')) {
  const fontName = renamed.get(name);
  addForms(name, fontName);
  for (const alias of aliasesOf.get(fontName) ?? []) {
    addForms(identifierName(alias), alias, fontName);
    aliasCount++;
  }
}

const f7Dir = join(modulesDir, 'framework7-icons');
const f7Codes = ligatureCodePoints(join(f7Dir, 'fonts', cupertinoFont.ttf));
const cupertinoNames = [...f7Codes.keys()].filter((n) => /^[a-z0-9_]+$/.test(n)).map((n) => [identifierName(n), n]);
cupertinoNames.sort((a, b) => byName(a[0], b[0]));
const cupertino = cupertinoNames.map(([name, fontName]) => [name, fontIndex.cupertino, f7Codes.get(fontName) ?? fontName]);

mkdirSync(join(outDir, 'fonts'), { recursive: true });
copyFileSync(join(f7Dir, 'fonts', cupertinoFont.woff2), join(outDir, 'fonts', cupertinoFont.woff2));
for (const s of materialStyles) copyFileSync(join(materialDir, 'iconfont', s.woff2), join(outDir, 'fonts', s.woff2));

const data = {
  fonts,
  sets: [
    { set: 1, name: 'material', icons: material },
    { set: 2, name: 'cupertino', icons: cupertino },
  ],
};
// One entry per line keeps the file greppable and diffable.
const lines = ['{', ` "fonts": ${JSON.stringify(fonts)},`, ' "sets": ['];
data.sets.forEach((set, si) => {
  lines.push(`  {"set": ${set.set}, "name": ${JSON.stringify(set.name)}, "icons": [`);
  set.icons.forEach((icon, i) => lines.push('   ' + JSON.stringify(icon) + (i + 1 < set.icons.length ? ',' : '')));
  lines.push('  ]}' + (si + 1 < data.sets.length ? ',' : ''));
});
lines.push(' ]', '}');
writeFileSync(join(outDir, 'icons.json'), lines.join('\n') + '\n');
console.log(`icon tables: ${material.length} Material entries (${aliasCount} aliases, ${missing.length} forms missing from their fonts), ${cupertino.length} iOS-style entries`);
if (missing.length) console.log('  missing: ' + missing.slice(0, 20).join(', ') + (missing.length > 20 ? ', ...' : ''));
