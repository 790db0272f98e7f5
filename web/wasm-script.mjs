// Writes the core's bytes as a classic script, for the page opened from a
// file:// address, where the browser fetches nothing but runs scripts:
//   node wasm-script.mjs parabola.wasm parabola.wasm.js
// The script sets parabolaWasm to the bytes in base64; app.js decodes them.
import { readFileSync, writeFileSync } from 'node:fs';

const [source, target] = process.argv.slice(2);
const bytes = readFileSync(source);
writeFileSync(target, `// ${bytes.length} bytes of parabola.wasm, for the page opened from a file.\n`
  + `self.parabolaWasm = '${bytes.toString('base64')}';\n`);
