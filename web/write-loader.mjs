// Writes the site's loader.js: the density rules the build wrote (web/density-rules.cpp), as
// hotdogDensityRules, then web/loader.js, so that the page's first guess needs no request.
//
//   node web/write-loader.mjs DENSITY_RULES LOADER OUTPUT
import fs from 'node:fs';

const [rules, loader, output] = process.argv.slice(2);
if (!output) throw new Error('usage: write-loader.mjs DENSITY_RULES LOADER OUTPUT');
const json = JSON.stringify(JSON.parse(fs.readFileSync(rules, 'utf8')));
fs.writeFileSync(output, `var hotdogDensityRules = ${json};\n` + fs.readFileSync(loader, 'utf8'));
