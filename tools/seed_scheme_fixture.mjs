// Writes tests/unit/utils/data/seed_schemes.json: the tonal-spot color schemes that the reference
// Material color utilities produce for a spread of seed colors, in light and dark. The C++ seed
// scheme is tested against this file role by role.
//
//   node tools/seed_scheme_fixture.mjs            (after scripts/setup.sh installed third_party/npm)

import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const mcu = await import(join(root, 'third_party/npm/node_modules/@material/material-color-utilities/index.js'));
const { Hct, SchemeTonalSpot, argbFromHex } = mcu;

// The default seed (blue 500), the Material palettes' 500 shades, greys, extremes and a few
// hand-picked colors with awkward hues or chroma.
const seeds = [
  '#2196F3', '#F44336', '#E91E63', '#9C27B0', '#673AB7', '#3F51B5', '#03A9F4', '#00BCD4',
  '#009688', '#4CAF50', '#8BC34A', '#CDDC39', '#FFEB3B', '#FFC107', '#FF9800', '#FF5722',
  '#795548', '#607D8B', '#9E9E9E', '#000000', '#FFFFFF', '#808080', '#6750A4', '#B33B15',
  '#00FF00', '#0000FF', '#FF00FF', '#123456', '#FEDCBA', '#0A84FF', '#34C759', '#7F00FF',
];

// Role names as the theme's "color_scheme" map spells them, with the utilities' getter names.
const roles = [
  'primary', 'on_primary', 'primary_container', 'on_primary_container',
  'primary_fixed', 'primary_fixed_dim', 'on_primary_fixed', 'on_primary_fixed_variant',
  'secondary', 'on_secondary', 'secondary_container', 'on_secondary_container',
  'secondary_fixed', 'secondary_fixed_dim', 'on_secondary_fixed', 'on_secondary_fixed_variant',
  'tertiary', 'on_tertiary', 'tertiary_container', 'on_tertiary_container',
  'tertiary_fixed', 'tertiary_fixed_dim', 'on_tertiary_fixed', 'on_tertiary_fixed_variant',
  'error', 'on_error', 'error_container', 'on_error_container',
  'surface', 'on_surface', 'on_surface_variant', 'surface_dim', 'surface_bright',
  'surface_container_lowest', 'surface_container_low', 'surface_container',
  'surface_container_high', 'surface_container_highest', 'surface_tint',
  'outline', 'outline_variant', 'shadow', 'scrim',
  'inverse_surface', 'on_inverse_surface', 'inverse_primary',
];
const getterName = (role) => {
  if (role === 'on_inverse_surface') return 'inverseOnSurface';
  return role.replace(/_([a-z])/g, (_, c) => c.toUpperCase());
};
const hex = (argb) => '#' + (argb >>> 0).toString(16).toUpperCase().padStart(8, '0');

const cases = [];
for (const seed of seeds) {
  for (const dark of [false, true]) {
    const scheme = new SchemeTonalSpot(Hct.fromInt(argbFromHex(seed)), dark, 0.0);
    const colors = {};
    for (const role of roles) {
      const value = scheme[getterName(role)];
      if (typeof value !== 'number') throw new Error(`no role ${role}`);
      colors[role] = hex(value);
    }
    cases.push({ seed, brightness: dark ? 'dark' : 'light', colors });
  }
}

const out = join(root, 'tests/unit/utils/data/seed_schemes.json');
writeFileSync(out, JSON.stringify({ scheme: 'tonalSpot', contrast: 0.0, cases }, null, 1) + '\n');
console.log(`wrote ${cases.length} schemes to ${out}`);
