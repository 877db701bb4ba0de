import { ChangeDetectionStrategy, Component, input } from '@angular/core';

/** The first rows of a file to import, under the caller's caption (projected). */
@Component({
  selector: 'app-registry-transfer-preview',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { class: 'preview' },
  template: `
    <ng-content />
    <div class="preview-scroll">
      <table>
        <thead>
          <tr>
            @for (header of headers(); track $index) {
              <th scope="col">{{ header }}</th>
            }
          </tr>
        </thead>
        <tbody>
          @for (row of rows(); track $index) {
            <tr>
              @for (header of headers(); track $index) {
                <td>{{ row[header] }}</td>
              }
            </tr>
          }
        </tbody>
      </table>
    </div>
  `,
  styles: `
    :host {
      display: block;
    }
  `,
})
export class RegistryTransferPreviewComponent {
  readonly headers = input.required<readonly string[]>();
  readonly rows = input.required<readonly Record<string, unknown>[]>();
}
