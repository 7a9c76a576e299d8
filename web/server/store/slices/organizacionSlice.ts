import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import type { CentroTrabajo } from '../../registros/organizacion/CentroTrabajo';
import type { ConfiguracionOrganizacion } from '../../registros/organizacion/ConfiguracionOrganizacion';
import type { Datos, DatosConId } from '../../registros/organizacion/Datos';
import type { Departamento } from '../../registros/organizacion/Departamento';
import type { Perfil } from '../../registros/organizacion/Perfil';
import type { TipoAusencia } from '../../registros/organizacion/TipoAusencia';
import type { TipoTrabajo } from '../../registros/organizacion/TipoTrabajo';
import { reductoresPorClave } from '../reductoresPorClave';

export interface EstadoSliceOrganizacion {
  centrosTrabajo: DatosConId<CentroTrabajo, 'idCentroTrabajo'>[];
  departamentos: DatosConId<Departamento, 'idDepartamento'>[];
  tiposTrabajo: DatosConId<TipoTrabajo, 'idTipoTrabajo'>[];
  perfiles: DatosConId<Perfil, 'idPerfil'>[];
  tiposAusencia: DatosConId<TipoAusencia, 'idTipoAusencia'>[];
  configuracionOrganizacion?: Datos<ConfiguracionOrganizacion> | null;
}

const inicial: EstadoSliceOrganizacion = {
  centrosTrabajo: [],
  departamentos: [],
  tiposTrabajo: [],
  perfiles: [],
  tiposAusencia: [],
};

type E = EstadoSliceOrganizacion;

export const organizacionSlice = createSlice({
  name: 'organizacion',
  initialState: inicial,
  reducers: {
    resetOrganizacion: () => inicial,
    setConfiguracionOrganizacion: (
      estado,
      { payload }: PayloadAction<Datos<ConfiguracionOrganizacion> | null | undefined>,
    ) => {
      estado.configuracionOrganizacion = payload;
    },
    ...reductoresPorClave<E, 'centrosTrabajo', 'CentroTrabajo', 'CentrosTrabajo'>(
      'organizacion',
      'centrosTrabajo',
      'idCentroTrabajo',
      'CentroTrabajo',
      'CentrosTrabajo',
    ),
    ...reductoresPorClave<E, 'departamentos', 'Departamento', 'Departamentos'>(
      'organizacion',
      'departamentos',
      'idDepartamento',
      'Departamento',
      'Departamentos',
    ),
    ...reductoresPorClave<E, 'perfiles', 'Perfil', 'Perfiles'>(
      'organizacion',
      'perfiles',
      'idPerfil',
      'Perfil',
      'Perfiles',
    ),
    ...reductoresPorClave<E, 'tiposAusencia', 'TipoAusencia', 'TiposAusencia'>(
      'organizacion',
      'tiposAusencia',
      'idTipoAusencia',
      'TipoAusencia',
      'TiposAusencia',
    ),
    // "setTipoTrabajos" is the action's name on the server.
    ...reductoresPorClave<E, 'tiposTrabajo', 'TipoTrabajo', 'TipoTrabajos'>(
      'organizacion',
      'tiposTrabajo',
      'idTipoTrabajo',
      'TipoTrabajo',
      'TipoTrabajos',
    ),
  },
});
