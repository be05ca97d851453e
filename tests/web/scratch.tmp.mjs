import { openBrowser, openPage } from './support.mjs';
for (const [w,h,z] of [[1024,768,'1.5'],[1920,1080,'1.5'],[1920,1080,'2']]) {
const b = await openBrowser({width:w, height:h});
const p = await openPage(b, '#large=2&small=4&ratio=5&religious=60&kindlewick=1&seed=49530250&cycles=60');
await p.selectOption('#Zoom', z);
await p.waitForTimeout(300);
await p.screenshot({path:`/tmp/shots/zoom-${w}-${z}.png`});
await b.close();
}
