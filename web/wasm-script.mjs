// Writes the core's bytes as a classic script, for the page opened from a
// file:// address, where the browser fetches nothing but runs scripts:
//   node wasm-script.mjs parabola.wasm parabola.wasm.js [name]
// The script sets self[name] (parabolaWasm unless named) to the bytes in
// base64; the page's script decodes them.
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

const [source, target, name = 'parabolaWasm'] = process.argv.slice(2);
const bytes = readFileSync(source);
writeFileSync(target, `// ${bytes.length} bytes of ${basename(source)}, for the page opened from a file.\n`
  + `self.${name} = '${bytes.toString('base64')}';\n`);
