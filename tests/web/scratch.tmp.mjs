import { openBrowser } from './support.mjs';
const b = await openBrowser({width:1920,height:1080});
const p = b.context.pages()[0];
for (let i=0;i<4;i++){
await p.goto('about:blank');
await p.goto('file:///work/wt/web/build-web/steeplewood.html#large=2&small=4&seed=1&cycles=0');
const shown = await (await p.waitForFunction(() => document.getElementById('SplashPanel').hidden && performance.now(), null, {polling:'raf'})).jsonValue();
const nav = await p.evaluate(() => { const n = performance.getEntriesByType('navigation')[0]; return {responseEnd:n.responseEnd, domInteractive:n.domInteractive, dcl:n.domContentLoadedEventEnd, load:n.loadEventEnd}; });
const marks = await p.evaluate(() => performance.getEntriesByType('mark').map(m => m.name+':'+m.startTime.toFixed(1)));
console.log(shown.toFixed(0), JSON.stringify(nav), marks.join(' '));
}
await b.close();
